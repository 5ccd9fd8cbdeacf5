#include "VMHelper/layouts/VMTouchBluetoothManager.h"

#include <memory>
#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/items/VMDragItem.h"
#include "VMHelper/layouts/VMTouchDataManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "support/ControllersInRange.h"
#include "support/WorldTest.h"

using plat::Json;

namespace {

Json controllerNamed(const std::string& name, const std::string& deviceId) {
  return {{"controllerName", name}, {"deviceId", deviceId}};
}

// Every notification of one name, in order.
class BridgeHeard {
 public:
  // `order` is shared by the observers of several names: it gets each
  // name as it is posted.
  BridgeHeard(const std::string& name, std::vector<std::string>* order = nullptr)
      : token_(plat::NotificationCenter::defaultCenter()->addObserver(name, nullptr,
                                                                      [this, name, order](const plat::Notification& n) {
                                                                        objects.push_back(n.object);
                                                                        userInfos.push_back(n.userInfo);
                                                                        if (order) order->push_back(name);
                                                                      })) {}
  std::vector<plat::Id> objects;
  std::vector<Json> userInfos;

 private:
  std::unique_ptr<plat::ObserverToken> token_;
};

std::shared_ptr<VMKeyEvent> bridgeKeyEvent(std::int64_t key, bool pressed) {
  auto event = std::make_shared<VMKeyEvent>();
  event->setKeyType(key);
  event->setPressed(pressed);
  return event;
}

}  // namespace

class VMTouchBluetoothManagerTest : public WorldTest {
 protected:
  std::shared_ptr<VMTouchBluetoothManager> bridge = VMTouchBluetoothManager::sharedManager();
  ControllersInRange pads{world};
};

TEST_F(VMTouchBluetoothManagerTest, TheNameDecidesKindFamilyAndMouseByTheFirstContainedNameInAnyCase) {
  struct Case {
    const char* name;
    const char* kind;
    const char* family;
    bool mouse;
  };
  const Case cases[] = {
      {"Velmora Q1", "1", "1", true},
      {"xxVELMORA q1yy", "1", "1", true},
      {"Velmora Q2 Pro", "1", "1", true},
      {"VMTarn-02", "1", "1", true},
      {"RQT Q1", "1", "1", true},
      {"VM Brio2", "1", "2", true},
      {"VM Lark1", "2", "2", true},
      {"vm dusk", "3", "0", false},
      {"VM Fern", "4", "0", false},
      {"VM Wisp 3", "5", "0", false},
      {"Xbox Wireless", "0", "0", false},
      {"", "0", "0", false},
      // The first listed name wins over a later one in the same text.
      {"VM Wisp with VM Lark1", "2", "2", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Json info = controllerNamed(c.name, "d");
    EXPECT_EQ(VMTouchBluetoothManager::controllerKind(info), c.kind);
    EXPECT_EQ(VMTouchBluetoothManager::controllerKind2(info), c.family);
    EXPECT_EQ(VMTouchBluetoothManager::isMouseController(info), c.mouse);
  }
  EXPECT_EQ(VMTouchBluetoothManager::controllerKind(Json{{"deviceId", "d"}}), "0");
  EXPECT_EQ(VMTouchBluetoothManager::controllerKind(Json::array()), "0");
}

TEST_F(VMTouchBluetoothManagerTest, TheConnectedListDecidesCurrentKindMouseAndStick) {
  EXPECT_FALSE(bridge->isConnectedController());
  EXPECT_FALSE(bridge->isConnectStick());
  EXPECT_EQ(bridge->currentDeviceID(), std::nullopt);
  EXPECT_EQ(bridge->currentDeviceID2(), std::nullopt);

  const std::string pad = pads.connect("VM Fern");
  EXPECT_TRUE(bridge->isConnectStick());
  EXPECT_FALSE(bridge->isConnectMouse());
  const std::string mouse = pads.connect("VM Brio 1f2e");
  EXPECT_EQ(bridge->connectedController().size(), 2u);
  EXPECT_TRUE(bridge->isConnectMouse());
  EXPECT_FALSE(bridge->isConnectStick());  // a mouse beside a pad
  EXPECT_EQ(bridge->currentDeviceID(), "4");
  EXPECT_EQ(bridge->currentDeviceID2(), "0");
  EXPECT_EQ(bridge->kindAtDeviceID(mouse), "1");
  EXPECT_EQ(bridge->kindAtDeviceID("gone"), "0");
  EXPECT_EQ(bridge->familyAtDeviceID(mouse), "2");
  EXPECT_EQ(bridge->familyAtDeviceID(pad), "0");
  EXPECT_EQ(bridge->familyAtDeviceID("gone"), "0");

  pads.switchOff(pad);
  EXPECT_EQ(bridge->currentDeviceID(), "1");
  EXPECT_EQ(bridge->currentDeviceID2(), "2");
  EXPECT_EQ(bridge->kindAtDeviceID(pad), "0");
}

TEST_F(VMTouchBluetoothManagerTest, AnEditorTimePressIsPostedBeforeLearnByPressAnnouncesItsItem) {
  VMTouchManager::sharedManager()->setTouchViewLoadST(VMEditorLoadState::Loaded);
  VMTouchDataManager::sharedManager()->setDataRecord({{"lastKind", "0"}});
  const std::string pad = pads.connect("VM Fern");  // kind "4": its keys drive no item of kind "0"
  std::vector<std::string> order;
  BridgeHeard presses(VMTouchBluetoothManager::kKeyEventPress, &order);
  BridgeHeard learned(VMTouchItemCreater::kKeyEvent, &order);
  BridgeHeard switched(VMTouchItemCreater::kChangeDevice, &order);
  bridge->receiveEvent(bridgeKeyEvent(132, true));
  bridge->receiveEvent(bridgeKeyEvent(132, false));
  bridge->receiveEvent(std::make_shared<VMStickEvent>());
  auto fromPad = bridgeKeyEvent(4, true);
  fromPad->setDeviceId(pad);
  bridge->receiveEvent(fromPad);

  EXPECT_EQ(order, (std::vector<std::string>{"keyEventPress", "keyEvent", "keyEventPress", "VMChangeDevice"}));
  ASSERT_EQ(presses.objects.size(), 2u);
  EXPECT_EQ(*presses.objects[0].get<std::int64_t>(), 132);
  EXPECT_EQ(*presses.objects[1].get<std::int64_t>(), 4);
  EXPECT_EQ(presses.userInfos, (std::vector<Json>{{{"deviceId", ""}}, {{"deviceId", pad}}})) << "who pressed";
  ASSERT_EQ(learned.objects.size(), 1u);
  EXPECT_EQ(learned.objects[0].object<VMDragItem>()->touchID(), "132");
  EXPECT_EQ(*switched.objects[0].get<std::string>(), "4");
}

TEST_F(VMTouchBluetoothManagerTest, ConnectionCallbacksArePostedWithTheControllerInfo) {
  BridgeHeard connected(VMTouchBluetoothManager::kDeviceConnected);
  BridgeHeard gone(VMTouchBluetoothManager::kDeviceDisconnected);
  const Json info = controllerNamed("VM Lark1", "k1");
  bridge->receiveControllerConnected(info);
  bridge->receiveControllerDisconnected(info);
  ASSERT_EQ(connected.objects.size(), 1u);
  ASSERT_EQ(gone.objects.size(), 1u);
  EXPECT_EQ(*connected.objects[0].get<Json>(), info);
  EXPECT_EQ(*gone.objects[0].get<Json>(), info);
}
