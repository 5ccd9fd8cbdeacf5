// The system Bluetooth watcher over the system's private framework, with
// simulated pads that the system connects over classic Bluetooth, and the
// name pairing of the brand's pads.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/Controllers/ControllerEventLog.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraHidController.h"
#include "SDK4iOS/VMGameController/HID/HIDEventHandle.h"
#include "SDK4iOS/VMGameController/HID/VMHIDManager.h"
#include "SDK4iOS/VMGameController/HID/VMTools.h"
#include "SDK4iOS/VMGameController/Names/VMOtherDeviceNameList.h"
#include "platform/bluetooth/ClassicBluetooth.h"
#include "platform/foundation/Log.h"
#include "platform/runtime/DynamicLibrary.h"
#include "platform/ui/Device.h"
#include "sim/devices/SimClassicPad.h"
#include "sim/devices/SimHidPad.h"
#include "support/WorldTest.h"

namespace {

using plat::bluetooth::ClassicBluetooth;
using sim::SimClassicPad;
using sim::SimHidPad;

class HeardByFacade : public VMHIDManagerDelegate {
 public:
  std::vector<std::string> heard;
  void hidManagerDidAvailabilityChanged(const plat::Json& devices) override {
    heard.push_back("available " + devices.dump());
  }
  void hidManagerDidConnectVMDeviceSuccess(const plat::Json& d) override { heard.push_back("connect " + d.dump()); }
  void hidManagerDidDisconnectVMDeviceSuccess(const plat::Json& d) override {
    heard.push_back("disconnect " + d.dump());
  }
  void hidManagerDidConnectionStatusChanged(const std::string& text) override { heard.push_back(text); }
  void hidManagerDidConnectNGDeviceSuccess(const plat::Json& d) override { heard.push_back("connect NG " + d.dump()); }
  void hidManagerDidDisconnectNGDeviceSuccess(const plat::Json& d) override {
    heard.push_back("disconnect NG " + d.dump());
  }
};

class KeyboardChannelRegistry : public VMHIDControllerRegistry {
 public:
  std::vector<std::string> created;
  void createNGHidController(const plat::Json& device) override { created.push_back(device.dump()); }
};

class VMHIDManagerTest : public WorldTest {
 protected:
  std::shared_ptr<HeardByFacade> facade = std::make_shared<HeardByFacade>();
  std::shared_ptr<KeyboardChannelRegistry> registry = std::make_shared<KeyboardChannelRegistry>();
  SimClassicPad w5{world, "Velmora W5", "00:11:22:33:44:55"};
  SimClassicPad mocute{world, "MOCUTE-050 MOCUTE", "AA:BB:CC:DD:EE:01"};
  SimClassicPad keyboard{world, "Magic Keys", "AA:BB:CC:DD:EE:02"};

  void SetUp() override {
    VMOtherDeviceNameList::shareInstance()->setNgNameList(plat::Json{{"MOCUTE", {"MOCUTE"}}, {"DOBE", {"DOBE"}}});
  }
  std::shared_ptr<VMHIDManager> startWatcher() {
    auto watcher = VMHIDManager::sharedInstance();
    watcher->setDelegate(facade);
    watcher->setRegistry(registry);
    return watcher;
  }
};

TEST_F(VMHIDManagerTest, FollowsConnectionsOfTheBrandsAndOtherMakersPads) {
  auto watcher = startWatcher();
  ASSERT_TRUE(watcher->isPrivateLibLoad());
  w5.connect();
  w5.disconnect();
  w5.connect();
  w5.connect();  // already connected: the system says nothing
  mocute.connect();
  keyboard.connect();
  mocute.disconnect();
  const std::string status = VMHIDManager::kConnectionStatusText;
  const std::string w5Record = R"({"name":"Velmora W5","address":"00:11:22:33:44:55"})";
  const std::string mocuteRecord = R"({"name":"MOCUTE-050 MOCUTE","address":"AA:BB:CC:DD:EE:01","brand":"MOCUTE"})";
  // The pad's name holds the listed name twice, but each listed name counts once.
  EXPECT_EQ(facade->heard,
            (std::vector<std::string>{status, "connect " + w5Record, status, "disconnect " + w5Record, status,
                                      "connect " + w5Record, status, "connect NG " + mocuteRecord, status, status,
                                      "disconnect NG " + mocuteRecord}));
  EXPECT_EQ(watcher->hidConnectedVelmoraDevices().dump(), "[" + w5Record + "]");
  EXPECT_EQ(watcher->getAllConnectedVelmoraDevices().dump(), "[" + w5Record + "]");
}

TEST_F(VMHIDManagerTest, ABrandPadThatConnectsTwiceIsListedOnceAndTheFacadeHearsBoth) {
  auto watcher = startWatcher();
  w5.connect();
  // Its disconnection goes unheard while nobody listens, so the list still
  // holds the pad when the system connects it again.
  watcher->setDelegate({});
  w5.disconnect();
  watcher->setDelegate(facade);
  w5.connect();
  const std::string w5Record = R"({"name":"Velmora W5","address":"00:11:22:33:44:55"})";
  const auto connects = std::count(facade->heard.begin(), facade->heard.end(), "connect " + w5Record);
  EXPECT_EQ(connects, 2);
  EXPECT_EQ(watcher->hidConnectedVelmoraDevices().dump(), "[" + w5Record + "]");
}

TEST_F(VMHIDManagerTest, WithoutADelegateNotificationsChangeNothing) {
  auto watcher = VMHIDManager::sharedInstance();
  w5.connect();
  ClassicBluetooth::setPowered(world, false);
  EXPECT_TRUE(watcher->hidConnectedVelmoraDevices().empty());
}

TEST_F(VMHIDManagerTest, BluetoothFoundOnAtTheThirdPollHandsTheConnectedOtherPadsToTheRegistry) {
  ClassicBluetooth::setPowered(world, false);
  mocute.connect();
  auto watcher = startWatcher();
  world.advance(4.0);
  EXPECT_EQ(watcher->hidState(), 0u);
  ClassicBluetooth::setPowered(world, true);
  EXPECT_TRUE(registry->created.empty());
  world.advance(2.0);  // the poll at 6 s
  EXPECT_EQ(watcher->hidState(), 1u);
  EXPECT_EQ(watcher->hidStateListenTimer(), nullptr);
  EXPECT_EQ(registry->created,
            std::vector<std::string>{R"({"name":"MOCUTE-050 MOCUTE","address":"AA:BB:CC:DD:EE:01","brand":"MOCUTE"})"});
}

TEST_F(VMHIDManagerTest, BluetoothOffForFivePollsGivesUpForGood) {
  ClassicBluetooth::setPowered(world, false);
  auto watcher = startWatcher();
  world.advance(10.0);
  EXPECT_EQ(watcher->hidState(), 2u);
  ClassicBluetooth::setPowered(world, true);
  world.advance(10.0);
  EXPECT_EQ(watcher->hidState(), 2u);
  EXPECT_TRUE(watcher->getAllConnectedNGHIDDevices().empty());
}

TEST_F(VMHIDManagerTest, BluetoothSwitchedOffReportsTheOtherMakersPadsGoneAndOnBringsThemBack) {
  auto watcher = startWatcher();
  mocute.connect();
  w5.connect();
  facade->heard.clear();
  const std::string mocuteRecord = R"({"name":"MOCUTE-050 MOCUTE","address":"AA:BB:CC:DD:EE:01","brand":"MOCUTE"})";
  const std::string w5Record = R"({"name":"Velmora W5","address":"00:11:22:33:44:55"})";
  // The system says only that Bluetooth is off: no pad is said to disconnect.
  ClassicBluetooth::setPowered(world, false);
  EXPECT_EQ(facade->heard, (std::vector<std::string>{"disconnect NG " + mocuteRecord, "available []"}));
  ClassicBluetooth::setPowered(world, false);  // no change: nothing said again
  facade->heard.clear();
  ClassicBluetooth::setPowered(world, true);
  EXPECT_EQ(facade->heard, (std::vector<std::string>{"connect NG " + mocuteRecord, "available [" + w5Record + "]"}));
  // Gone once more after an ordinary disconnection, so the next switch-off says nothing of it.
  mocute.disconnect();
  facade->heard.clear();
  ClassicBluetooth::setPowered(world, false);
  EXPECT_EQ(facade->heard, std::vector<std::string>{"available []"});
}

TEST_F(VMHIDManagerTest, APadFoundConnectedByThePollIsReportedGoneWhenBluetoothGoesOff) {
  mocute.connect();
  auto watcher = startWatcher();
  world.advance(2.0);
  ASSERT_EQ(registry->created.size(), 1u);
  facade->heard.clear();
  ClassicBluetooth::setPowered(world, false);
  EXPECT_EQ(facade->heard,
            (std::vector<std::string>{
                R"(disconnect NG {"name":"MOCUTE-050 MOCUTE","address":"AA:BB:CC:DD:EE:01","brand":"MOCUTE"})",
                "available []"}));
}

// The keyboard capture and the watcher together: a pad switched off (or cut
// off with Bluetooth) while it held a key.
class PadGoneWithAKeyHeldTest : public VMHIDManagerTest {
 protected:
  std::shared_ptr<VelmoraHidController> receiver = VelmoraHidController::create();
  std::shared_ptr<ControllerEventLog> log = std::make_shared<ControllerEventLog>();
  SimHidPad pad;

  void SetUp() override {
    VMHIDManagerTest::SetUp();
    plat::Device::currentDevice()->setSystemVersion("9.3");
    receiver->setDelegate(log);
    initHIDHandle(receiver);
    startWatcher();
    mocute.connect();
  }
};

TEST_F(PadGoneWithAKeyHeldTest, TheHeldKeysAndStickAreReleasedOnceAndTheNextPressIsHeard) {
  pad.press(4);
  pad.press(0);  // d-pad up
  pad.stick(0, 0, 80);
  world.runUntilIdle();
  log->events.clear();
  mocute.disconnect();
  world.runUntilIdle();
  std::vector<std::string> released = log->events;
  std::ranges::sort(released);
  EXPECT_EQ(released, (std::vector<std::string>{"key 0 up", "key 18 up", "key 4 up", "stick 0 0.0000 0.0000"}));
  log->events.clear();
  mocute.connect();
  pad.press(4);
  pad.stick(0, 0, 80);  // the same stick message as before the switch-off
  world.runUntilIdle();
  EXPECT_EQ(log->events, (std::vector<std::string>{"key 4 down", "stick 0 -1.0000 0.0000", "key 18 down"}));
}

TEST_F(PadGoneWithAKeyHeldTest, BluetoothSwitchedOffReleasesTheHeldKey) {
  pad.press(4);
  world.runUntilIdle();
  log->events.clear();
  ClassicBluetooth::setPowered(world, false);
  ClassicBluetooth::setPowered(world, false);
  world.runUntilIdle();
  EXPECT_EQ(log->events, std::vector<std::string>{"key 4 up"});
  EXPECT_FALSE(receiver->BTN_A()->pressed());
}

TEST_F(PadGoneWithAKeyHeldTest, AMessageCutShortBySwitchingOffDoesNotSwallowTheNextOne) {
  const auto message = SimHidPad::keyMessage(4, true, SimHidPad::CodeSet::One);
  ASSERT_GE(message.size(), 3u);
  SimHidPad::type({message.begin(), message.begin() + 2});
  world.runUntilIdle();
  mocute.disconnect();
  mocute.connect();
  pad.press(4);
  world.runUntilIdle();
  EXPECT_EQ(log->events, std::vector<std::string>{"key 4 down"});
}

struct MissingPart {
  const char* method;  // null: the whole framework is missing
  const char* logged;
};

class VMHIDManagerMissingTest : public VMHIDManagerTest, public ::testing::WithParamInterface<MissingPart> {};

TEST_P(VMHIDManagerMissingTest, AMissingPartLeavesTheWatcherOffAndSaysSoOnce) {
  plat::LogCapture lines;
  if (GetParam().method) {
    ClassicBluetooth::removeMethod(world, GetParam().method);
  } else {
    plat::DynamicLibrary::removeLibrary(world, plat::bluetooth::kFrameworkPath);
  }
  w5.connect();
  auto watcher = startWatcher();
  EXPECT_FALSE(watcher->isPrivateLibLoad());
  EXPECT_FALSE(watcher->getBluetoothEnableStatus());
  EXPECT_TRUE(watcher->getAllConnectedVelmoraDevices().empty());
  world.advance(10.0);
  EXPECT_EQ(watcher->hidState(), 2u);
  std::size_t said = 0;
  for (const auto& line : lines.lines()) said += line.find("Classic Bluetooth watcher is off") != std::string::npos;
  EXPECT_EQ(said, 1u);
  EXPECT_TRUE(lines.contains(GetParam().logged));
}

INSTANTIATE_TEST_SUITE_P(Parts, VMHIDManagerMissingTest,
                         ::testing::Values(MissingPart{nullptr, "the Bluetooth framework is missing"},
                                           MissingPart{"sharedInstance", "sharedInstance not found"},
                                           MissingPart{"enabled", "enabled not found"},
                                           MissingPart{"connectedDevices", "connectedDevices not found"}));

TEST(VMToolsPairing, ExpectedBLENamesOfTheBrandsClassicPads) {
  struct Row {
    const char* name;
    const char* address;
    const char* expected;  // null: none
  };
  const Row rows[] = {
      {"Velmora W5", "00:11:22:33:44:55", "Velmora W5LE"},
      {"Velmora Vex", "00:11:22:33:44:55", "Velmora VexLE"},
      {"Velmora nVex", "00:11:22:33:44:55", "VelmoranVexLE02468A"},
      {"Velmora Q1", "00:11:22:33:44:55", "Velmora Q1LE02468A"},
      {"Velmora Q2", "FF:FF:FF:FF:FF:FF", "Velmora Q2LEUUUUUU"},
      {"Velmora Opal", "00:11:22:33:44:55", "VelmoraOpalLE02468A"},
      {"Velmora Q1", "00:11:22", "Velmora Q1LEoriginal string error."},
      {"Velmora TT", "00:11:22:33:44:55", "Velmora TTLE"},
      {"Velmora Tarn", "00:11:22:33:44:55", "Velmora Tarn"},
      {"Other Pad", "00:11:22:33:44:55", nullptr},
  };
  plat::Json devices = plat::Json::array();
  std::vector<std::string> expectedNames;
  for (const auto& row : rows) {
    const plat::Json device{{"name", row.name}, {"address", row.address}};
    const auto name = VMTools::VMToolsHIDEncryptAddressStringByDictionary(device);
    EXPECT_EQ(name.has_value(), row.expected != nullptr) << row.name;
    devices.push_back(device);
    if (row.expected) {
      EXPECT_EQ(name.value_or(""), row.expected) << row.name;
      expectedNames.push_back(row.expected);
    }
  }
  devices.push_back(plat::Json{{"name", "Velmora W5"}});  // no address: no name
  EXPECT_EQ(VMTools::VMToolsHIDEncryptAddressStringByArray(devices), expectedNames);
}

TEST(VMToolsPairing, PairingCodesOfAddresses) {
  const std::vector<std::pair<std::string, std::string>> codes = {
      {"00:11:22:33:44:55", "02468A"},      {"FF:FF:FF:FF:FF:FF", "UUUUUU"},
      {"ff:ff:ff:ff:ff:ff", "UUUUUU"},      {"0011223344gg", "024680"},  // letters past f count 0
      {"00:11:22", VMTools::kAddressError}, {"00:11:22:33:44:5v", VMTools::kAddressError},
      {"", VMTools::kAddressError}};
  for (const auto& [address, code] : codes) EXPECT_EQ(VMTools::VMToolsEncryptString(address), code) << address;
}

}  // namespace
