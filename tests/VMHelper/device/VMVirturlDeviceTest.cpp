#include "VMHelper/device/VMVirturlDevice.h"

#include <string>
#include <vector>

#include "VMHelper/DeviceTestSupport.h"
#include "VMHelper/actions/VMActionOrder.h"
#include "VMHelper/actions/keys/VMKeyResetTouchAction.h"
#include "VMHelper/emulation/MFIGameController.h"
#include "VMHelper/rozazu/VMGSGamePad.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "support/WorldTest.h"

using plat::Json;

class VMVirturlDeviceTest : public WorldTest {
 protected:
  // A layout whose sections the compiler reads; what it binds does not matter
  // here: the tests bind their own actions after the compile.
  const Json record = {{"info", {{"name", "t"}, {"type", "1"}, {"kind", "0"}}},
                       {"data", {{"keysConfig", Json::object()}}}};

  void install(VMGameKind mode = VMGameKind::Touches) {
    device->updateAction(record, mode);
    world.advance(VMVirturlDevice::kWaitAfterLayout);
  }
  std::shared_ptr<RecordingAction> action(const std::string& tag, std::int64_t permissions = 1) {
    return std::make_shared<RecordingAction>(tag, log, permissions);
  }
  void send(const std::shared_ptr<VMEvent>& event) { device->setVMEvent(event); }

  std::shared_ptr<VMVirturlDevice> device = std::make_shared<VMVirturlDevice>();
  std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
};

TEST_F(VMVirturlDeviceTest, OnlyTheActionsOfTheHighestPermissionsInASlotHearItsEventEachOnce) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, std::int64_t>> slot;  // tag, permissions; a repeated tag is the same action
    EventLog heard;
  };
  const std::vector<Case> cases = {
      {"1 then 2: only the second", {{"a", 1}, {"b", 2}}, {"b key 4 down"}},
      {"2 then 1: only the first", {{"a", 2}, {"b", 1}}, {"a key 4 down"}},
      {"equal: both, in slot order", {{"a", 2}, {"b", 2}}, {"a key 4 down", "b key 4 down"}},
      {"a higher one later replaces the ties before it",
       {{"a", 1}, {"b", 1}, {"c", 3}, {"d", 3}},
       {"c key 4 down", "d key 4 down"}},
      {"one action standing twice hears the event once",
       {{"a", 1}, {"a", 1}, {"b", 1}},
       {"a key 4 down", "b key 4 down"}},
      {"-1000 is the lowest that still hears", {{"a", -1000}}, {"a key 4 down"}},
      {"below -1000 never hears", {{"a", -1001}}, {}},
      {"many equal ones all hear, in slot order, each once",
       {{"a", 2}, {"b", 2}, {"c", 1}, {"d", 2}, {"b", 2}, {"e", 2}, {"f", 2}, {"g", 2}},
       {"a key 4 down", "b key 4 down", "d key 4 down", "e key 4 down", "f key 4 down", "g key 4 down"}},
      {"past sixteen, told apart otherwise: the same",
       {{"a", 2},
        {"b", 2},
        {"c", 1},
        {"d", 2},
        {"e", 2},
        {"f", 2},
        {"g", 2},
        {"h", 2},
        {"i", 2},
        {"j", 2},
        {"k", 2},
        {"l", 2},
        {"m", 2},
        {"n", 2},
        {"o", 2},
        {"b", 2},
        {"p", 2},
        {"q", 2}},
       {"a key 4 down", "b key 4 down", "d key 4 down", "e key 4 down", "f key 4 down", "g key 4 down", "h key 4 down",
        "i key 4 down", "j key 4 down", "k key 4 down", "l key 4 down", "m key 4 down", "n key 4 down", "o key 4 down",
        "p key 4 down", "q key 4 down"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    device = std::make_shared<VMVirturlDevice>();
    install();
    std::vector<std::pair<std::string, std::shared_ptr<RecordingAction>>> made;
    for (const auto& [tag, permissions] : c.slot) {
      std::shared_ptr<RecordingAction> a;
      for (const auto& [t, existing] : made)
        if (t == tag) a = existing;
      if (!a) made.emplace_back(tag, a = action(tag, permissions));
      device->virturlKeys()[4]->addAction(a);
    }
    log->clear();
    send(keyEvent(4, true));
    EXPECT_EQ(*log, c.heard);
  }
}

TEST_F(VMVirturlDeviceTest, EventsAreDroppedForTwoTenthsOfASecondAfterEveryLayout) {
  device->updateAction(record, VMGameKind::Touches);
  device->virturlKeys()[4]->addAction(action("a"));
  device->setCombineFunKey(15);

  world.advance(0.1);
  send(keyEvent(4, true));
  send(keyEvent(15, true));  // the function key too: its state is not taken
  EXPECT_TRUE(device->needWait());
  EXPECT_FALSE(device->combineFunKeyDown());

  world.advance(0.05);
  device->refreshData();  // a second layout within the first one's wait
  device->virturlKeys()[4]->addAction(action("b"));
  world.advance(0.1);  // 0.25 s after the first, 0.1 s after the second
  send(keyEvent(4, false));
  EXPECT_TRUE(device->needWait());

  world.advance(0.1);
  send(keyEvent(4, true));
  EXPECT_FALSE(device->needWait());
  EXPECT_EQ(*log, (EventLog{"a released", "b key 4 down"}));
}

TEST_F(VMVirturlDeviceTest, AReleaseGoesToTheSlotThatHeardItsPressWhateverTheFunctionKeyDidMeanwhile) {
  install();
  device->setCombineFunKey(14);
  device->virturlKeys()[14]->addAction(action("start"));
  device->virturlKeys()[20]->addAction(action("plain"));
  device->virturlCombineKeys()[20]->addAction(action("combo"));

  // Function key down, 20 down, function key up, 20 up.
  send(keyEvent(14, true));
  send(keyEvent(20, true));
  send(keyEvent(14, false));
  send(keyEvent(20, false));
  // The other way round: 20 down alone, function key down, 20 up.
  send(keyEvent(20, true));
  send(keyEvent(14, true));
  send(keyEvent(20, false));
  // A plain press and release while the function key is held.
  send(keyEvent(21, true));
  send(keyEvent(20, true));
  send(keyEvent(20, false));
  send(keyEvent(14, false));

  EXPECT_EQ(*log, (EventLog{"combo key 20 down", "combo key 20 up", "plain key 20 down", "plain key 20 up",
                            "combo key 20 down", "combo key 20 up"}));
}

TEST_F(VMVirturlDeviceTest, ASecondPressToTheOtherSlotStillLetsTheReleaseReachBoth) {
  // Two pads both mapping key 20: the first press goes to the combination
  // slot, the second to the plain one, and one release must lift both.
  install();
  device->setCombineFunKey(14);
  device->virturlKeys()[20]->addAction(action("plain"));
  device->virturlCombineKeys()[20]->addAction(action("combo"));

  send(keyEvent(14, true));
  send(keyEvent(20, true));
  send(keyEvent(14, false));
  send(keyEvent(20, true));
  send(keyEvent(20, false));
  send(keyEvent(20, false));  // nothing is held any more: the plain slot, as always

  EXPECT_EQ(*log, (EventLog{"combo key 20 down", "plain key 20 down", "plain key 20 up", "combo key 20 up",
                            "plain key 20 up"}));
}

TEST_F(VMVirturlDeviceTest, ALayoutWithoutAFunctionKeyTakesNoKeyForIt) {
  install();
  device->setCombineFunKey(15);
  device->refreshData();  // the layout names none: back to -1
  world.advance(VMVirturlDevice::kWaitAfterLayout);
  device->virturlKeys()[15]->addAction(action("select"));
  device->virturlCombineKeys()[4]->addAction(action("combo"));
  device->virturlKeys()[4]->addAction(action("plain"));

  send(keyEvent(15, true));
  send(keyEvent(4, true));

  EXPECT_EQ(device->combineFunKey(), -1);
  EXPECT_EQ(*log, (EventLog{"select key 15 down", "plain key 4 down"}));
}

TEST_F(VMVirturlDeviceTest, EachEventTypeReachesItsSlotAndIdsOutsideTheSlotListsAreDropped) {
  install();
  device->virturlKeys()[0]->addAction(action("key0"));
  device->virturlKeys()[176]->addAction(action("key176"));
  device->virturlSticks()[0]->addAction(action("left"));
  device->virturlSticks()[1]->addAction(action("right"));
  device->virturMouse()->addAction(action("mouse"));
  device->virturlMouseWheels()[0]->addAction(action("up"));
  device->virturlMouseWheels()[1]->addAction(action("down"));
  device->virturlTouchpad()->addAction(action("pad"));

  for (const auto& event : std::vector<std::shared_ptr<VMEvent>>{
           keyEvent(0, true), keyEvent(176, true), keyEvent(177, true), keyEvent(-1, true), stickEvent(0),
           stickEvent(1), stickEvent(2), stickEvent(-1), eventOf<VMMouseEvent>(), wheelEvent(0), wheelEvent(1),
           wheelEvent(2), wheelEvent(-1), eventOf<VMTouchpadPointEvent>(), eventOf<VMTouchpadOffsetEvent>(),
           std::make_shared<OtherEvent>(6), std::make_shared<OtherEvent>(-1), nullptr})
    send(event);

  EXPECT_EQ(*log, (EventLog{"key0 key 0 down", "key176 key 176 down", "left stick 0", "right stick 1", "mouse mouse",
                            "up wheel 0", "down wheel 1", "pad pad point", "pad pad offset"}));
}

// A slot no layout bound is made only when asked for: until then every kind
// of event addressed to it, the combination keys' too, goes nowhere.
TEST_F(VMVirturlDeviceTest, EventsForSlotsNoLayoutBoundGoNowhereUntilAnActionIsBoundThere) {
  device->updateAction(
      Json{{"data", {{"combinedKeysConfig", {{{"type", "setting"}, {"setting", {{"funKey", 132}}}}}}}}},
      VMGameKind::Touches);
  world.advance(VMVirturlDevice::kWaitAfterLayout);
  ASSERT_EQ(device->combineFunKey(), 132);

  for (const auto& event : std::vector<std::shared_ptr<VMEvent>>{
           keyEvent(4, true), keyEvent(4, false), keyEvent(132, true), keyEvent(6, true), keyEvent(6, false),
           keyEvent(132, false), stickEvent(0), stickEvent(1), eventOf<VMMouseEvent>(), wheelEvent(0), wheelEvent(1),
           eventOf<VMTouchpadPointEvent>(), eventOf<VMTouchpadOffsetEvent>()})
    send(event);
  device->virturlKeys()[4]->addAction(action("plain"));
  device->virturlCombineKeys()[6]->addAction(action("combo"));
  for (const auto& event : {keyEvent(4, true), keyEvent(132, true), keyEvent(6, true)}) send(event);

  EXPECT_EQ(*log, (EventLog{"plain key 4 down", "combo key 6 down"}));
}

TEST_F(VMVirturlDeviceTest, ReleasingAllActionsReachesEachDistinctActionOnceInSlotOrderAndKeepsThem) {
  install();
  auto shared = action("shared");
  device->virturMouse()->addAction(action("mouse"));
  device->virturlTouchpad()->addAction(action("pad"));
  device->virturlMouseWheels()[1]->addAction(action("wheel"));
  device->virturlCombineKeys()[3]->addAction(shared);
  device->virturlSticks()[1]->addAction(action("stick"));
  device->virturlKeys()[9]->addAction(shared);
  device->virturlKeys()[9]->addAction(shared);
  device->virturlKeys()[2]->addAction(action("key"));

  device->releaseAllAction();

  EXPECT_EQ(*log, (EventLog{"key released", "shared released", "stick released", "wheel released", "pad released",
                            "mouse released"}));
  EXPECT_EQ(device->virturlKeys()[9]->actions().size(), 2u);
}

TEST_F(VMVirturlDeviceTest, EveryBoundActionSendsItsOrdersToTheDevice) {
  install();
  auto reset = std::make_shared<VMKeyResetTouchAction>();
  device->virturlCombineKeys()[8]->addAction(reset);
  device->setAllActionDelegate();
  int posted = 0;
  auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      VMActionOrder::kResetVirturlDeviceNotification, nullptr, [&](const plat::Notification&) { ++posted; });
  device->setCombineFunKey(15);
  send(keyEvent(15, true));
  send(keyEvent(8, true));
  send(keyEvent(8, false));

  EXPECT_EQ(reset->delegate().get(), device.get());
  EXPECT_EQ(posted, 1);
}

TEST_F(VMVirturlDeviceTest, AnUnknownOrderIsSkippedAndTheNextOrderOfTheListStillRuns) {
  install();
  plat::Runtime& rt = world.process().runtime();
  if (!rt.hasClass("VMWheelClickTouchAction")) VMAction::registerActionClass(rt, "VMWheelClickTouchAction");
  auto click = std::make_shared<RecordingAction>("click", log, 1, "VMWheelClickTouchAction");
  device->virturlMouseWheels()[0]->addAction(click);
  device->virturlMouseWheels()[0]->addAction(action("view", 2));
  device->allAction()->push_back(click);

  send(wheelEvent(0));
  device->onActionNotification(Json::parse(R"({"orders": [
      {"name": "noSuchOrder"},
      {"name": "setWheelClickPermission", "permission": "3"}]})"));
  send(wheelEvent(0));

  EXPECT_EQ(click->permissions(), 3);
  EXPECT_EQ(*log, (EventLog{"view wheel 0", "click wheel 0"}));
}

TEST_F(VMVirturlDeviceTest, TheOutputModeSwitchesTheEmulatedControllersBeforeTheCompile) {
  EventLog seen;
  const plat::LogSink previous = plat::setLogSink([&](const std::string& line) {
    if (line.find("VMConfigParser") != std::string::npos) seen.push_back("compile");
  });
  VMGSGamePad::sharedGamePad()->setValueChangedHandler(
      [&](bool connected) { seen.push_back(connected ? "gamepad connected" : "gamepad disconnected"); });
  auto center = plat::NotificationCenter::defaultCenter();
  auto connect = center->addObserver(MFIGameController::kDidConnectNotification, nullptr,
                                     [&](const plat::Notification&) { seen.push_back("mfi connected"); });
  auto disconnect = center->addObserver(MFIGameController::kDidDisconnectNotification, nullptr,
                                        [&](const plat::Notification&) { seen.push_back("mfi disconnected"); });

  // The modes by their numbers, with one that names no mode.
  for (std::int64_t mode : {1, 1, 2, 0, 7}) device->updateAction(record, plat::fromCode<VMGameKind>(mode));
  plat::setLogSink(previous);

  EXPECT_EQ(seen, (EventLog{"mfi connected", "compile",                          // 1
                            "compile",                                           // 1 again: no change
                            "gamepad connected", "mfi disconnected", "compile",  // 2
                            "gamepad disconnected", "compile",                   // 0
                            "compile"}));                                        // 7: neither changes
  EXPECT_EQ(plat::codeOf(device->currentDataType()), 7);
  EXPECT_TRUE(VMGCController::controllers().empty());
}

TEST_F(VMVirturlDeviceTest, RecompilingReleasesAndUnbindsTheActionsOfThePreviousCompile) {
  install();
  auto a = action("a");
  device->virturlKeys()[4]->addAction(a);
  device->virturlCombineKeys()[4]->addAction(a);
  device->virturlSticks()[0]->addAction(action("b"));
  device->allAction()->push_back(a);

  device->refreshData();

  EXPECT_EQ(*log, (EventLog{"a released", "b released", "a released"}));
  EXPECT_TRUE(device->virturlKeys()[4]->actions().empty());
  EXPECT_TRUE(device->virturlCombineKeys()[4]->actions().empty());
  EXPECT_TRUE(device->allAction()->empty());
  EXPECT_EQ(device->currentData(), record);
}
