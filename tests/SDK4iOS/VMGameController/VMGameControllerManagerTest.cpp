// The SDK facade against simulated devices on the simulated radio: which
// device its policy connects, the retry loop on the virtual clock, what its
// delegate hears (on the main queue), the connected list, firmware updates
// started from it, and controllers lost and found again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Controllers/ControllerEventLog.h"
#include "Controllers/FirmwareImages.h"
#include "SDK4iOS/VMGameController/Names/VMOtherDeviceNameList.h"
#include "SDK4iOS/VMGameController/VMGameControllerManager.h"
#include "platform/ble/Radio.h"
#include "platform/bluetooth/ClassicBluetooth.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/gc/GCController.h"
#include "platform/ui/Device.h"
#include "sim/devices/GattTables.h"
#include "sim/devices/SimClassicPad.h"
#include "sim/devices/SimFramedDevice.h"
#include "sim/devices/SimGamepad.h"
#include "sim/devices/SimHidPad.h"
#include "sim/devices/SimLenovoGW8.h"
#include "support/ControllersInRange.h"
#include "support/WorldTest.h"

using Presence = sim::SimPeripheral::Presence;
using Texts = std::vector<std::string>;

namespace {

// The root object's side: every callback as one line, and whether any came
// off the main queue.
class FacadeListener : public VMGameControllerManagerDelegate {
 public:
  Texts log;
  std::vector<std::string> deviceIds;
  // The deviceIds of the connect and disconnect callbacks alone.
  Texts connectedIds, disconnectedIds;
  bool heardOffMain = false;

  void note(std::string line) {
    if (plat::dispatcher().currentQueue() != plat::QueueId::Main) heardOffMain = true;
    log.push_back(std::move(line));
  }
  void onVMEvent(const std::shared_ptr<VMEvent>& event) override {
    note(controllerEventText(*event));
    deviceIds.push_back(event->deviceId());
  }
  void onVMDeviceInfoWithdeviceId(const std::string& deviceId) override {
    note("info");
    deviceIds.push_back(deviceId);
  }
  void didControllerConnected(const plat::Json& info) override {
    note("connected " + info["controllerName"].get<std::string>());
    deviceIds.push_back(info["deviceId"].get<std::string>());
    connectedIds.push_back(deviceIds.back());
  }
  void didControllerDisconnected(const plat::Json& info) override {
    note("disconnected " + info["controllerName"].get<std::string>());
    deviceIds.push_back(info["deviceId"].get<std::string>());
    disconnectedIds.push_back(deviceIds.back());
  }
  void updateProgress(float progress, const std::string& deviceId, std::int64_t state) override {
    note("progress " + std::to_string(static_cast<int>(progress * 100 + 0.5f)) + " " + std::to_string(state));
    deviceIds.push_back(deviceId);
  }
  void updateSuccesse(const std::string& deviceId) override {
    note("success");
    deviceIds.push_back(deviceId);
  }
  void updateFail(std::int32_t code, const std::shared_ptr<VMController>&) override {
    note("fail " + std::to_string(code));
  }
  void onCJZCKeymap(const plat::ble::Data& keymap) override { note("keymap of " + std::to_string(keymap.size())); }
  void onCJZCkeymapSetSuccess() override { note("keymap written"); }
};

// The names of the simulated devices that hold a link to the phone.
Texts linkedNames(const std::vector<std::shared_ptr<sim::SimPeripheral>>& devices) {
  Texts out;
  for (const auto& d : devices)
    if (d->isConnected()) out.push_back(d->name().value_or("?"));
  return out;
}

}  // namespace

class VMGameControllerManagerTest : public WorldTest {
 protected:
  void SetUp() override {
    facade = VMGameControllerManager::sharedManager();
    facade->setDelegate(listener);
    world.runUntilIdle();
  }
  // A pad the system knows from its classic side, as the policy wants for
  // the first generation once the system Bluetooth watcher has looked (2 s).
  std::shared_ptr<sim::SimGamepad> pairedVex() {
    classicVex.connect();
    auto pad = sim::SimGamepad::make(sim::GamepadModel::Vex);
    pads.putInRange(pad);
    return pad;
  }
  // A pad the system has connected, in range when the facade starts: found
  // by the central's search at 2 s.
  std::shared_ptr<sim::SimPeripheral> foundBySearch(const std::string& name, VMBLEDeviceType type) {
    auto device = ControllersInRange::makeDevice(name, type, Presence::SystemConnected);
    pads.putInRange(device);
    facade->startConnectController();
    world.advance(3.0);
    return device;
  }
  // The watcher looks at 2 s; the pad is then connected and its device
  // information (with the key table) is in well within this.
  static constexpr double kConnectedAndKnown = 15.0;
  void pressA(sim::SimGamepad& pad) {
    pad.key(4, true);
    pad.key(4, false);
    world.advance(0.5);
  }

  std::shared_ptr<FacadeListener> listener = std::make_shared<FacadeListener>();
  std::shared_ptr<VMGameControllerManager> facade;
  ControllersInRange pads{world};
  sim::SimClassicPad classicVex{world, "Velmora Vex", "00:11:22:33:44:55"};
};

TEST(VMGameControllerManagerPolicyTest, ThePolicyConnectsTheDeviceThePlayersSetUpCallsFor) {
  enum class SystemBluetooth { Listed, FrameworkMissing, Off };
  struct InRange {
    std::string name;
    VMBLEDeviceType type;
    Presence presence;
  };
  // What the player's phone has around it, and which devices end up linked
  // to the phone after `seconds` (the watcher decides at 2 s, or gives up at
  // 10 s).
  struct Case {
    const char* what;
    std::vector<InRange> devices;
    Texts linked;
    SystemBluetooth system = SystemBluetooth::Listed;
    std::vector<std::pair<std::string, std::string>> classicPads = {};
    std::string host = "com.velmora.demo";
    double seconds = 12.0;
  };
  using T = VMBLEDeviceType;
  const InRange vex{"Velmora VexLE", T::FirstGeneration, Presence::Advertising};
  const InRange w5{"Velmora W5LE", T::FirstGeneration, Presence::Advertising};
  // A mouse advertises the pairing code of its classic address after its name.
  const InRange q1{"Velmora Q1LE02468A", T::FirstGeneration, Presence::Advertising};
  const InRange nvex2{"VM Nvex2", T::TIChip, Presence::SystemConnected};
  const InRange boot{"VM BOOT", T::TIChip, Presence::Advertising};
  // Found, connected, never ready: it lacks the bootloader's image service.
  const InRange brokenBoot{"VM BOOT", T::FernWisp, Presence::Advertising};
  const InRange gk{"GKVex", T::GK, Presence::Advertising};
  const InRange subor{"SUBOR X6", T::SUBOR, Presence::SystemConnected};
  const std::pair<std::string, std::string> classicVex{"Velmora Vex", "00:11:22:33:44:55"};
  const std::pair<std::string, std::string> classicQ1{"Velmora Q1", "00:11:22:33:44:55"};
  const auto listed = SystemBluetooth::Listed;
  const auto missing = SystemBluetooth::FrameworkMissing;
  // clang-format off
  const Case cases[] = {
      {"a TI pad the system has connected", {nvex2}, {"VM Nvex2"}, missing},
      {"a TI pad that only advertises", {{"VM Nvex2", T::TIChip, Presence::Advertising}}, {}},
      {"a first-generation pad whose classic side the system lists", {w5, vex}, {"Velmora VexLE"}, listed,
       {classicVex}},
      {"a mouse whose classic side the system lists", {q1}, {"Velmora Q1LE02468A"}, listed, {classicQ1}},
      {"a first-generation pad the system does not list", {vex}, {}},
      {"the watcher has not looked yet (state 0)", {vex}, {}, listed, {classicVex}, "com.velmora.demo", 1.5},
      {"the watcher gave up, no framework: the first pad on sight", {vex, w5}, {"Velmora VexLE"}, missing},
      {"the watcher gave up, Bluetooth off for it: the first mouse on sight", {q1}, {"Velmora Q1LE02468A"},
       SystemBluetooth::Off},
      {"a bootloader outside the app centres", {boot}, {}},
      {"a bootloader inside the first app centre", {boot}, {"VM BOOT"}, listed, {}, "com.corvan.appcenter.a"},
      {"a bootloader inside the second app centre", {boot}, {"VM BOOT"}, listed, {}, "com.belvanta.appcenter.a"},
      {"a bootloader inside the third app centre", {boot}, {"VM BOOT"}, listed, {}, "com.mistrel.appcenter.a"},
      {"an advertising GK pad once the watcher found Bluetooth on", {gk}, {"GKVex"}},
      {"an advertising GK pad while the watcher gave up", {gk}, {}, missing},
      {"a SUBOR pad the system has connected", {subor}, {"SUBOR X6"}, missing},
      {"an own controller already connected keeps the TI pad out", {boot, nvex2}, {"VM BOOT"}, listed, {},
       "com.corvan.appcenter.a"},
      {"a connection under way keeps the TI pad out", {brokenBoot, nvex2}, {"VM BOOT"}, listed, {},
       "com.corvan.appcenter.a"},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    plat::World world({.bundleIdentifier = c.host, .sandbox = {}});
    if (c.system == SystemBluetooth::FrameworkMissing)
      plat::bluetooth::ClassicBluetooth::removeMethod(world, "connectedDevices");
    if (c.system == SystemBluetooth::Off) plat::bluetooth::ClassicBluetooth::setPowered(world, false);
    std::vector<sim::SimClassicPad> classic;
    for (const auto& [name, address] : c.classicPads) classic.emplace_back(world, name, address).connect();
    std::vector<std::shared_ptr<sim::SimPeripheral>> devices;
    for (const auto& d : c.devices) {
      devices.push_back(ControllersInRange::makeDevice(d.name, d.type, d.presence));
      devices.back()->switchOn();
    }
    auto facade = VMGameControllerManager::sharedManager();
    facade->startConnectController();
    world.advance(c.seconds);
    EXPECT_EQ(linkedNames(devices), c.linked);
  }
}

TEST(VMGameControllerManagerPolicyTest, WithoutSystemInformationOnlyTheFirstPadOfTheProcessIsTakenOnSight) {
  plat::World world;
  plat::bluetooth::ClassicBluetooth::removeMethod(world, "connectedDevices");
  auto first = sim::SimGamepad::make(sim::GamepadModel::Vex);
  first->switchOn();
  auto facade = VMGameControllerManager::sharedManager();
  facade->startConnectController();
  world.advance(12.0);  // the watcher gives up after five polls, 2 s apart
  ASSERT_TRUE(first->isConnected());

  first->switchOff();
  auto second = sim::SimGamepad::make(sim::GamepadModel::W5);
  second->switchOn();
  world.advance(10.0);
  EXPECT_TRUE(facade->bleManager()->isScanningDevices()) << "scanning again after the loss";
  EXPECT_FALSE(second->isConnected());
  first->switchOn();
  world.advance(10.0);
  EXPECT_FALSE(first->isConnected()) << "not even the first one again";

  // A new process counts from nothing.
  world.restartProcess();
  VMGameControllerManager::sharedManager()->startConnectController();
  world.advance(12.0);
  EXPECT_NE(first->isConnected(), second->isConnected());
}

TEST_F(VMGameControllerManagerTest, TheTwentyFirstFailedScanStartTellsThePlayerOnceInTheProcess) {
  plat::ble::Radio::shared().setState(plat::ble::ManagerState::PoweredOff);
  world.runUntilIdle();
  std::vector<double> posted;
  auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      VMGameControllerManager::kBLENotEnableNotification, nullptr, [&](const plat::Notification&) {
        EXPECT_EQ(plat::dispatcher().currentQueue(), plat::QueueId::Main);
        posted.push_back(plat::toSeconds(world.clock().now()));
      });
  const double start = plat::toSeconds(world.clock().now());
  facade->startConnectController();
  world.advance(19.5);  // attempts at 0, 1, ..., 19 s: twenty failures
  EXPECT_TRUE(posted.empty());
  world.advance(1.0);  // the 21st, at 20 s
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_DOUBLE_EQ(posted[0] - start, 20.0);
  world.advance(30.0);
  facade->startConnectController();
  world.advance(30.0);
  EXPECT_EQ(posted.size(), 1u);
  EXPECT_FALSE(facade->deviceNeedConnect());

  // Bluetooth on: the next attempt (of either loop) scans, and both loops end.
  plat::ble::Radio::shared().setState(plat::ble::ManagerState::PoweredOn);
  world.advance(1.0);
  EXPECT_TRUE(facade->bleManager()->isScanningDevices());
  EXPECT_TRUE(facade->deviceNeedConnect());
  facade->bleManager()->stopScanVelmoraDevices();
  world.advance(5.0);
  EXPECT_FALSE(facade->bleManager()->isScanningDevices()) << "no loop left to start it again";
}

TEST_F(VMGameControllerManagerTest, WhileAnOwnControllerIsConnectedAPadTheSystemConnectedStaysOut) {
  auto vex = pairedVex();
  facade->startConnectController();
  world.advance(kConnectedAndKnown);
  ASSERT_TRUE(vex->isConnected());
  ASSERT_FALSE(facade->bleManager()->isScanningDevices()) << "the connection ended the search";

  // The player asks again: the search runs, finds the TI pad among the
  // system's devices, and nothing but the one controller blocks it.
  auto nvex2 = ControllersInRange::makeDevice("VM Nvex2", VMBLEDeviceType::TIChip, Presence::SystemConnected);
  nvex2->switchOn();
  facade->startConnectController();
  world.advance(10.0);
  ASSERT_TRUE(facade->bleManager()->isScanningDevices());
  EXPECT_TRUE(vex->isConnected());
  EXPECT_FALSE(nvex2->isConnected());

  // Once the own controller is gone the same search takes it.
  vex->switchOff();
  world.advance(10.0);
  EXPECT_TRUE(nvex2->isConnected());
}

TEST_F(VMGameControllerManagerTest, StartingWhileScanningStopsAndScansAgain) {
  facade->startConnectController();
  world.runUntilIdle();
  ASSERT_TRUE(facade->bleManager()->isScanningDevices());
  facade->startConnectController();
  EXPECT_FALSE(facade->bleManager()->isScanningDevices());
  world.runUntilIdle();
  EXPECT_TRUE(facade->bleManager()->isScanningDevices());
  EXPECT_TRUE(facade->deviceNeedConnect());
}

TEST_F(VMGameControllerManagerTest, AnAdvertisingPadIsConnectedItsKeysReachTheDelegateAndItComesBackAfterALoss) {
  auto pad = pairedVex();
  facade->startConnectController();
  world.advance(kConnectedAndKnown);
  ASSERT_TRUE(pad->isConnected());
  pressA(*pad);
  EXPECT_EQ(listener->log, (Texts{"connected Velmora VexLE", "info", "key 4 down", "key 4 up"}));
  ASSERT_FALSE(listener->deviceIds.empty());
  const std::string firstId = listener->deviceIds[0];
  EXPECT_EQ(listener->deviceIds, (Texts(4, firstId))) << "every callback names the same controller";
  EXPECT_FALSE(facade->bleManager()->isScanningDevices()) << "scanning stops once connected";

  listener->log.clear();
  listener->deviceIds.clear();
  pad->switchOff();
  world.advance(1.0);
  EXPECT_EQ(listener->log, (Texts{"disconnected Velmora VexLE"}));
  EXPECT_TRUE(facade->controllerManager()->connectedVMBLEControllers().empty());
  pad->switchOn();
  world.advance(kConnectedAndKnown);
  pressA(*pad);
  EXPECT_EQ(listener->log,
            (Texts{"disconnected Velmora VexLE", "connected Velmora VexLE", "info", "key 4 down", "key 4 up"}));
  EXPECT_NE(listener->deviceIds[1], firstId) << "a new connection is a new controller";
  EXPECT_FALSE(listener->heardOffMain);
}

TEST_F(VMGameControllerManagerTest, BluetoothOffAndOnDropsThePadAndConnectsItAgainAlsoWithinOneTurn) {
  auto pad = pairedVex();
  facade->startConnectController();
  world.advance(5.0);
  ASSERT_TRUE(pad->isConnected());
  listener->log.clear();

  plat::ble::Radio::shared().setState(plat::ble::ManagerState::PoweredOff);
  world.advance(1.0);
  EXPECT_EQ(listener->log, (Texts{"disconnected Velmora VexLE"}));
  EXPECT_TRUE(facade->connectedControllerInfo().empty());
  EXPECT_FALSE(facade->bleManager()->isScanningDevices());

  plat::ble::Radio::shared().setState(plat::ble::ManagerState::PoweredOn);
  world.advance(kConnectedAndKnown);
  ASSERT_TRUE(pad->isConnected());
  pressA(*pad);
  EXPECT_EQ(listener->log,
            (Texts{"disconnected Velmora VexLE", "connected Velmora VexLE", "info", "key 4 down", "key 4 up"}));

  // Off and on again while the game keeps the main queue busy: the link is
  // lost all the same, and both changes are told.
  listener->log.clear();
  plat::ble::Radio::shared().setState(plat::ble::ManagerState::PoweredOff);
  plat::ble::Radio::shared().setState(plat::ble::ManagerState::PoweredOn);
  world.advance(kConnectedAndKnown);
  EXPECT_TRUE(pad->isConnected());
  EXPECT_EQ(listener->log, (Texts{"disconnected Velmora VexLE", "connected Velmora VexLE", "info"}));
  EXPECT_EQ(facade->connectedControllerInfo().size(), 1u);
}

// Back in the foreground with its pad still linked, the game scans beside the
// link. The pad drops the link and advertises again before the end of the
// link is told: its controller goes all the same, and the pad comes back.
TEST_F(VMGameControllerManagerTest, APadSeenAgainBeforeTheEndOfItsLinkIsToldGoesAndComesBack) {
  auto pad = pairedVex();
  facade->startConnectController();
  world.advance(kConnectedAndKnown);
  ASSERT_TRUE(pad->isConnected());
  facade->startConnectController();
  world.runUntilIdle();
  ASSERT_TRUE(facade->bleManager()->isScanningDevices());
  listener->log.clear();

  // A slow radio: several advertisements come before the end is told.
  plat::ble::Radio::shared().setLatency(0.5);
  pad->disconnect();
  world.advance(1.0);
  plat::ble::Radio::shared().setLatency(plat::ble::Radio::kDefaultLatency);
  EXPECT_EQ(listener->log, (Texts{"disconnected Velmora VexLE"}));
  EXPECT_TRUE(facade->connectedControllerInfo().empty());
  world.advance(kConnectedAndKnown);
  EXPECT_TRUE(pad->isConnected());
  EXPECT_EQ(listener->log, (Texts{"disconnected Velmora VexLE", "connected Velmora VexLE", "info"}));
}

TEST_F(VMGameControllerManagerTest, ALostLenovoPadLeavesTheConnectedListAndComesBack) {
  // The Lenovo model keeps its record itself, outside the brand's list.
  auto pad = sim::SimLenovoGW8::make();
  pads.putInRange(pad);
  facade->startConnectController();
  world.advance(kConnectedAndKnown);
  ASSERT_TRUE(pad->isConnected());
  pad->key(4, true);
  world.advance(0.5);
  EXPECT_EQ(listener->log, (Texts{"connected Lenovo GW8", "key 4 down"}));
  ASSERT_EQ(facade->connectedControllerInfo().size(), 1u);

  listener->log.clear();
  pad->switchOff();
  world.advance(1.0);
  EXPECT_EQ(listener->log, (Texts{"disconnected Lenovo GW8"}));
  EXPECT_TRUE(facade->connectedControllerInfo().empty());
  EXPECT_TRUE(facade->controllerManager()->connectedLenovoBLEControllers().empty());

  pad->switchOn();
  world.advance(kConnectedAndKnown);
  EXPECT_EQ(listener->log, (Texts{"disconnected Lenovo GW8", "connected Lenovo GW8"}));
  EXPECT_EQ(facade->connectedControllerInfo().size(), 1u) << "the lost model is not listed next to the new one";
}

TEST_F(VMGameControllerManagerTest, LosingTheDeviceBeingConnectedLetsThePolicyTakeTheNext) {
  // Advertises as a first-generation pad, but lacks its characteristics: the
  // connection never becomes ready.
  auto stuck = sim::SimPeripheral::make("Velmora VexLE", VMBLEDeviceType::FernWisp);
  sim::SimClassicPad classicW5(world, "Velmora W5", "00:11:22:33:44:66");
  classicVex.connect();
  classicW5.connect();
  pads.putInRange(stuck);
  facade->startConnectController();
  world.advance(3.0);
  ASSERT_TRUE(stuck->isConnected());
  ASSERT_TRUE(facade->isConnectingDevice());
  auto w5 = sim::SimGamepad::make(sim::GamepadModel::W5);
  pads.putInRange(w5);
  world.advance(3.0);
  EXPECT_FALSE(w5->isConnected()) << "ignored while a connection is under way";

  stuck->switchOff();
  world.advance(3.0);
  EXPECT_FALSE(facade->isConnectingDevice());
  EXPECT_TRUE(w5->isConnected());
  EXPECT_EQ(listener->log.front(), "connected Velmora W5LE");
}

// A connection the policy asked for that is not ready 20 s later is given
// up: the device is disconnected, the failure logged, and the next pad in
// range is taken, though the central hears the failed one first.
TEST(VMGameControllerManagerPolicyTest, AConnectionNotReadyWithin20sIsGivenUpAndAnotherPadInRangeIsTaken) {
  enum class Fault { NeverReady, OutOfReachBeforeTheLink };
  for (const Fault fault : {Fault::NeverReady, Fault::OutOfReachBeforeTheLink}) {
    SCOPED_TRACE(fault == Fault::NeverReady ? "links, never ready" : "out of reach before the link");
    plat::World world;
    plat::LogCapture log;
    sim::SimClassicPad classicVex(world, "Velmora Vex", "00:11:22:33:44:55");
    sim::SimClassicPad classicW5(world, "Velmora W5", "00:11:22:33:44:66");
    classicVex.connect();
    classicW5.connect();
    // Advertises as a first-generation pad; in the first case it lacks the
    // characteristics of one, so its link never becomes ready.
    auto failing = fault == Fault::NeverReady ? sim::SimPeripheral::make("Velmora VexLE", VMBLEDeviceType::FernWisp)
                                              : sim::SimGamepad::make(sim::GamepadModel::Vex);
    failing->switchOn();
    auto facade = VMGameControllerManager::sharedManager();
    facade->startConnectController();
    ASSERT_TRUE(world.dispatcher().runUntil([&] { return facade->isConnectingDevice(); }, plat::fromSeconds(5)));
    const double asked = plat::toSeconds(world.clock().now());
    if (fault == Fault::OutOfReachBeforeTheLink) failing->switchOff();
    auto w5 = sim::SimGamepad::make(sim::GamepadModel::W5);
    w5->switchOn();
    // The scan hears advertisements on its own beat, and the time-out would
    // fall on it too, when the failed device is not yet free again. The game
    // coming back to the foreground restarts the scan off that beat.
    world.advance(0.05);
    facade->startConnectController();

    world.advance(asked + VMGameControllerManager::kConnectReadyTimeout - 0.1 - plat::toSeconds(world.clock().now()));
    EXPECT_TRUE(facade->isConnectingDevice()) << "still waiting";
    EXPECT_FALSE(w5->isConnected());

    world.advance(1.1);
    EXPECT_FALSE(failing->isConnected());
    EXPECT_TRUE(w5->isConnected());
    EXPECT_TRUE(
        log.contains("VMGameControllerManager: Velmora VexLE was not ready 20 s after the connection was "
                     "asked for; disconnected"));
    Texts models;
    for (const auto& model : facade->controllerManager()->connectedVMBLEControllers())
      models.push_back(model->controllerName());
    EXPECT_EQ(models, Texts{"Velmora W5LE"});
  }
}

// A link that takes long to be ready but is ready within the time-out is
// kept; one slower than that is given up, and tried again once it is no
// longer passed over.
TEST(VMGameControllerManagerPolicyTest, ASlowLinkReadyWithinTheTimeOutIsKept) {
  struct Case {
    double latency;  // each of the three steps to a ready link takes this
    bool kept;
  };
  for (const Case c : {Case{6.0, true}, Case{7.0, false}}) {
    SCOPED_TRACE(c.latency);
    plat::World world;
    plat::LogCapture log;
    plat::ble::Radio::shared().setLatency(c.latency);
    sim::SimClassicPad classicW5(world, "Velmora W5", "00:11:22:33:44:66");
    classicW5.connect();
    auto w5 = sim::SimGamepad::make(sim::GamepadModel::W5);
    w5->switchOn();
    auto facade = VMGameControllerManager::sharedManager();
    facade->startConnectController();
    ASSERT_TRUE(world.dispatcher().runUntil([&] { return facade->isConnectingDevice(); }, plat::fromSeconds(5)));
    const double asked = plat::toSeconds(world.clock().now());

    world.advance(VMGameControllerManager::kConnectReadyTimeout + 0.5);
    EXPECT_EQ(facade->controllerManager()->connectedVMBLEControllers().size(), c.kept ? 1u : 0u);
    EXPECT_EQ(w5->isConnected(), c.kept);
    EXPECT_EQ(log.contains("was not ready"), !c.kept);
    if (c.kept) continue;
    // Passed over for a while, and asked for again once its link's end is told.
    ASSERT_FALSE(facade->isConnectingDevice());
    ASSERT_TRUE(world.dispatcher().runUntil([&] { return facade->isConnectingDevice(); }, plat::fromSeconds(10)));
    EXPECT_GE(plat::toSeconds(world.clock().now()) - asked,
              VMGameControllerManager::kConnectReadyTimeout + VMGameControllerManager::kPassOverAfterTimeout);
  }
}

TEST_F(VMGameControllerManagerTest, APadWhoseNameMakesTwoModelsTakesBothAwayWhenItLeaves) {
  // The name carries the test texts of two models: the registry makes both
  // on the one link, and the record names only the second.
  auto both = foundBySearch("VM Nvex2 VM Dusk", VMBLEDeviceType::TIChip);
  ASSERT_TRUE(both->isConnected());
  ASSERT_EQ(listener->connectedIds.size(), 2u);
  ASSERT_EQ(facade->connectedControllerInfo().size(), 2u);

  both->switchOff();
  world.advance(1.0);
  Texts made = listener->connectedIds, gone = listener->disconnectedIds;
  std::sort(made.begin(), made.end());
  std::sort(gone.begin(), gone.end());
  EXPECT_EQ(gone, made) << "each model is reported gone, once";
  EXPECT_TRUE(facade->connectedControllerInfo().empty());

  auto next = ControllersInRange::makeDevice("VM Nvex2", VMBLEDeviceType::TIChip, Presence::SystemConnected);
  pads.putInRange(next);
  world.advance(5.0);
  EXPECT_TRUE(next->isConnected()) << "no model of the lost pad keeps the next one out";
}

TEST_F(VMGameControllerManagerTest, AfterStoppingTheLostControllersAreNotLookedForAgain) {
  auto pad = pairedVex();
  facade->startConnectController();
  world.advance(5.0);
  ASSERT_TRUE(pad->isConnected());
  facade->stopScanAndDisConnectController();
  EXPECT_FALSE(facade->deviceNeedConnect());
  world.advance(10.0);
  EXPECT_FALSE(pad->isConnected());
  EXPECT_FALSE(facade->bleManager()->isScanningDevices());
  EXPECT_EQ(listener->log.back(), "disconnected Velmora VexLE");
  EXPECT_TRUE(facade->connectedControllerInfo().empty());
}

TEST_F(VMGameControllerManagerTest, TheConnectedListShowsDeviceInformationOnceItArrived) {
  EXPECT_EQ(facade->connectedControllerInfo(), plat::Json::array());
  const std::string id = pads.connect("Velmora VexLE");
  ASSERT_FALSE(id.empty());
  const plat::Json before = {{"controllerName", "Velmora VexLE"},
                             {"connectType", "VMBLE_30"},
                             {"deviceId", id},
                             {"brand", "Velmora"},
                             {"rssi", "NULL"},
                             {"firmwareVersion", ""},
                             {"serialNumber", ""},
                             {"controllChip", ""},
                             {"forceUpdate", false}};
  EXPECT_EQ(facade->connectedControllerInfo(), plat::Json::array({before}));

  world.advance(10.0);  // the information queue, and the RSSI read every 5 s
  ASSERT_NE(std::find(listener->log.begin(), listener->log.end(), "info"), listener->log.end());
  plat::Json after = before;
  after["rssi"] = -55;
  after["firmwareVersion"] = "3.9";
  after["serialNumber"] = "123456789a";
  after["controllChip"] = "a1";
  EXPECT_EQ(facade->connectedControllerInfo(), plat::Json::array({after}));

  // The other lists follow with the four keys: a system game controller of a
  // listed maker and a pad on the keyboard channel.
  plat::gc::GCController::loadFramework();
  auto gamepad = std::make_shared<plat::gc::GCController>("GV156");
  plat::gc::GCController::connect(gamepad);
  facade->hidManagerDidConnectNGDeviceSuccess({{"name", "MOCUTE-050"}, {"address", "AA"}, {"brand", "MOCUTE"}});
  const plat::Json list = facade->connectedControllerInfo();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1]["controllerName"], "MOCUTE-050");
  EXPECT_EQ(list[1]["connectType"], "NGHID");
  EXPECT_EQ(list[1].size(), 4u);
  EXPECT_EQ(list[2]["connectType"], "MFI");
  EXPECT_EQ(list[2].size(), 4u);
  facade->hidManagerDidDisconnectNGDeviceSuccess({{"name", "MOCUTE-050"}, {"address", "AA"}});
  plat::gc::GCController::disconnect(gamepad);
  EXPECT_EQ(facade->connectedControllerInfo(), plat::Json::array({after}));
}

TEST_F(VMGameControllerManagerTest, TheDelegateIsHeldWeaklyAndHearsOnlyOnTheMainQueue) {
  const plat::Json info = {{"controllerName", "Pad"}, {"deviceId", "d"}, {"brand", "b"}, {"connectType", "c"}};
  plat::globalQueue().async([&] { facade->VMControllerDidCreated(info); });
  world.runUntilIdle();
  EXPECT_EQ(listener->log, (Texts{"connected Pad"}));
  EXPECT_FALSE(listener->heardOffMain);

  std::weak_ptr<FacadeListener> gone = listener;
  listener.reset();
  EXPECT_TRUE(gone.expired());
  EXPECT_EQ(facade->delegate(), nullptr);
  facade->VMControllerDidRemoved(info);  // nobody to tell: dropped
}

TEST_F(VMGameControllerManagerTest, TheCursorWindowStartsHiddenAndFollowsOnlyChanges) {
  EXPECT_TRUE(facade->mouseIsHidden());
  EXPECT_TRUE(facade->mouseCtrl().mouseIsHidden());
  facade->setMouseIsHidden(false);
  EXPECT_FALSE(facade->mouseCtrl().mouseIsHidden());
  facade->mouseCtrl().hiddenMouse();
  facade->setMouseIsHidden(false);  // the same value: nothing, not even a show
  EXPECT_TRUE(facade->mouseCtrl().mouseIsHidden());
  facade->setMouseIsHidden(true);
  EXPECT_TRUE(facade->mouseIsHidden());
}

TEST_F(VMGameControllerManagerTest, AVendorUpdateFromTheFacadeLeavesTheDeviceRunningTheImage) {
  auto pad = sim::SimFramedDevice::make({});
  const std::string id = pads.connect(pad);
  ASSERT_FALSE(id.empty());
  world.advance(5.0);  // past the device-information questions
  listener->log.clear();
  listener->deviceIds.clear();

  facade->updateDevice("another controller", vendorImage(200));
  world.advance(1.0);
  EXPECT_TRUE(listener->log.empty());
  const auto image = vendorImage(200);
  facade->updateDevice(id, image);
  world.advance(3.0);
  EXPECT_EQ(pad->vendorFirmware(), asBlocks(image));
  EXPECT_EQ(listener->log, (Texts{"progress 0 0", "progress 50 0", "progress 100 0", "success"}));
  EXPECT_EQ(listener->deviceIds, Texts(4, id));
}

TEST_F(VMGameControllerManagerTest, ATiUpdateFromTheFacadeRepairsABootloaderIntoImageBAfterALostLink) {
  sim::FramedDeviceDescription description;
  description.name = "VM Nvex2";
  description.bleDeviceType = VMBLEDeviceType::TIChip;
  auto pad = sim::SimFramedDevice::make(description, Presence::SystemConnected);
  pads.putInRange(pad);
  pad->restartIntoBootloader(0);
  world.runUntilIdle();
  ASSERT_TRUE(pad->inBootloader());
  const std::string id = pads.connect(pad);
  ASSERT_FALSE(id.empty());
  listener->log.clear();
  listener->deviceIds.clear();
  const auto imageA = oadImage(0x0200, 8, 32);
  const auto imageB = oadImage(0x0101, 20, 80);  // five 16-byte blocks

  facade->updateTiDevice("another controller", imageA, imageB);
  world.advance(1.0);
  EXPECT_TRUE(listener->log.empty());
  // A bootloader is repaired: image B at step 2. The first try loses the
  // link half-way: the controller goes, and the delegate hears the failure
  // before the disconnection.
  sim::SimFramedDevice::FirmwareFaults dropped;
  dropped.disconnectAtBlock = 1;
  pad->setFirmwareFaults(dropped);
  facade->updateTiDevice(id, imageA, imageB);
  world.advance(1.0);
  EXPECT_EQ(listener->log, (Texts{"progress 80 2", "fail 0", "disconnected VM BOOT"}));
  EXPECT_TRUE(pad->inBootloader());

  pad->setFirmwareFaults({});
  const std::string again = pads.connect(pad);
  ASSERT_FALSE(again.empty());
  listener->log.clear();
  listener->deviceIds.clear();
  facade->updateTiDevice(again, imageA, imageB);
  world.advance(1.0 + sim::SimFramedDevice::kImageRestartDowntime);
  EXPECT_EQ(listener->log, (Texts{"progress 80 2", "progress 100 2", "disconnected VM BOOT"}));
  EXPECT_EQ(listener->deviceIds, Texts(3, again));
  EXPECT_FALSE(pad->inBootloader());
  EXPECT_FALSE(pad->description().runsImageA);
  EXPECT_EQ(pad->tiImageInSlot(false), imageB);
}

TEST_F(VMGameControllerManagerTest, SUBORPadsBecomeKeyboardChannelControllersUnderOneAddress) {
  auto x6 = foundBySearch("SUBOR X6", VMBLEDeviceType::SUBOR);
  ASSERT_TRUE(x6->isConnected());
  // A second one connects, but its model has the first one's address.
  const std::string none =
      pads.connect(ControllersInRange::makeDevice("SUBOR X8", VMBLEDeviceType::SUBOR, Presence::SystemConnected));
  EXPECT_EQ(none, "") << "no brand model";
  const plat::Json list = facade->connectedControllerInfo();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["controllerName"], "SUBOR X6");
  EXPECT_EQ(list[0]["brand"], "小霸王");
  EXPECT_EQ(list[0]["connectType"], "NGHID");
  EXPECT_EQ(listener->log, (Texts{"connected SUBOR X6"}));
}

TEST(VMGameControllerManagerKeyboardChannelTest, AnotherMakersPadOnTheKeyboardChannelComesAndGoesWithItsKeys) {
  plat::World world;
  plat::Device::currentDevice()->setSystemVersion("12.4");
  auto listener = std::make_shared<FacadeListener>();
  auto facade = VMGameControllerManager::sharedManager();
  facade->setDelegate(listener);
  VMOtherDeviceNameList::shareInstance()->setNgNameList(plat::Json{{"MOCUTE", {"MOCUTE"}}});
  sim::SimClassicPad classic(world, "MOCUTE-050", "AA:BB:CC:DD:EE:01");
  sim::SimHidPad pad;
  // From system 10 on the capture takes keys only once such a pad is there.
  pad.press(4);
  world.runUntilIdle();
  EXPECT_TRUE(listener->log.empty());

  classic.connect();
  pad.press(4);
  pad.release(4);
  world.runUntilIdle();
  classic.disconnect();
  world.runUntilIdle();
  EXPECT_EQ(listener->log, (Texts{"connected MOCUTE-050", "key 4 down", "key 4 up", "disconnected MOCUTE-050"}));
  EXPECT_FALSE(listener->heardOffMain);
}

TEST_F(VMGameControllerManagerTest, BluetoothIsAvailableOnceTheCentralAndTheSystemWatcherBothSaySo) {
  EXPECT_FALSE(facade->getBluetoothAvailable()) << "the watcher has not looked yet";
  world.advance(2.0);
  EXPECT_TRUE(facade->getBluetoothAvailable());
  plat::ble::Radio::shared().setState(plat::ble::ManagerState::PoweredOff);
  world.runUntilIdle();
  EXPECT_FALSE(facade->getBluetoothAvailable());
}

TEST_F(VMGameControllerManagerTest, KeyMapsAndTheIntervalTestGoThroughTheRegistryToTheConnectedDevices) {
  std::vector<std::string> failures;
  facade->collectBrioTestData({}, [&](const std::string& message) { failures.push_back(message); }, {});
  EXPECT_EQ(failures, (Texts{"BRIO设备未连接上"}));

  auto pad = sim::SimFramedDevice::make({});
  ASSERT_FALSE(pads.connect(pad).empty());
  world.advance(5.0);
  listener->log.clear();
  plat::ble::Data map(102);  // a whole map
  for (std::size_t i = 0; i < map.size(); ++i) map[i] = static_cast<std::uint8_t>(i + 1);
  pad->setKeymap(map);
  facade->reqCJZCkeymap();
  world.advance(1.0);
  facade->setCJZCkeymap(map);
  world.advance(1.0);
  EXPECT_EQ(listener->log, (Texts{"keymap of 102", "keymap written"}));
}
