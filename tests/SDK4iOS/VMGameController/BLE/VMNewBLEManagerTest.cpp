#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/BLE/VMNewBLEManager.h"
#include "SDK4iOS/VMGameController/Utils/DataHandle.h"
#include "platform/ble/Radio.h"
#include "platform/foundation/Codes.h"
#include "platform/foundation/Format.h"
#include "sim/devices/GattTables.h"
#include "sim/devices/SimPeripheral.h"
#include "support/WorldTest.h"

using plat::ble::UUID;
using sim::SimPeripheral;
using Presence = SimPeripheral::Presence;
using Lines = std::vector<std::string>;
namespace gatt = sim::gatt;

namespace {
// Stands in for the SDK facade: notes every callback with its time in ms.
class Facade : public VMNewBLEManagerDelegate {
 public:
  Lines log;
  std::vector<std::shared_ptr<VMNewBLEDevice>> discovered;
  std::vector<std::shared_ptr<VMNewBLEDevice>> disconnected;
  bool logDiscoveries = true;
  std::function<void(const std::shared_ptr<VMNewBLEDevice>&)> onDiscover;

  void note(const std::string& what) {
    log.push_back(std::to_string(std::llround(plat::toSeconds(plat::World::current().clock().now()) * 1000)) + " " +
                  what);
  }
  static std::string name(const std::shared_ptr<VMNewBLEDevice>& d) {
    return d ? d->peripheral()->name().value_or("?") : "(none)";
  }
  void didBLEManagerEnable() override { note("enabled"); }
  void didDiscoverDevicesUpdate(const std::shared_ptr<VMNewBLEDevice>& d) override {
    discovered.push_back(d);
    if (logDiscoveries)
      note(plat::format("found %@ type %d %@", {name(d), plat::codeOf(d->deviceType()), d->bleVersion()}));
    if (onDiscover) onDiscover(d);
  }
  void didConnectDevcieWithAllSteps(const std::shared_ptr<VMNewBLEDevice>& d) override { note("ready " + name(d)); }
  void didFailToConnectDevice(const std::shared_ptr<VMNewBLEDevice>& d,
                              const std::optional<plat::ble::Error>& e) override {
    note("failed " + name(d) + (e ? " " + std::to_string(static_cast<int>(e->code)) : ""));
  }
  void didDisconnectDevice(const std::shared_ptr<VMNewBLEDevice>& d,
                           const std::optional<plat::ble::Error>& e) override {
    disconnected.push_back(d);
    note("disconnected " + name(d) + (e ? " " + std::to_string(static_cast<int>(e->code)) : ""));
  }
  void didReceiveData(const plat::ble::Data& data, const std::string& uuid,
                      const std::shared_ptr<VMNewBLEDevice>& d) override {
    note("data " + uuid + " " + DataHandle::DHdataToStr(data) + " from " + name(d));
  }
};

std::vector<plat::ble::GattService> withoutCharacteristic(std::vector<plat::ble::GattService> table, const UUID& gone) {
  for (auto& s : table) std::erase_if(s.characteristics, [&](const auto& c) { return c.uuid == gone; });
  return table;
}
}  // namespace

class VMNewBLEManagerTest : public WorldTest {
 protected:
  void SetUp() override {
    central = VMNewBLEManager::sharedInstance();
    central->setDelegate(facade);
    world.runUntilIdle();  // the platform central answers its state
  }
  std::shared_ptr<SimPeripheral> device(const std::string& name, VMBLEDeviceType type,
                                        Presence presence = Presence::Advertising) {
    auto d = SimPeripheral::make(name, type, presence);
    d->switchOn();
    return d;
  }
  // Connected, yet never ready: it lacks the characteristic it writes to.
  std::shared_ptr<SimPeripheral> neverReady(const std::string& name) {
    auto d = std::make_shared<SimPeripheral>(
        name, withoutCharacteristic(sim::gattForBleDeviceType(VMBLEDeviceType::FirstGeneration), gatt::kFramedSend));
    d->switchOn();
    return d;
  }
  // Scans until the first record of this name shows up.
  std::shared_ptr<VMNewBLEDevice> find(const std::string& name) {
    if (!central->isScanningDevices()) central->startScanVelmoraDevices();
    std::shared_ptr<VMNewBLEDevice> found;
    world.dispatcher().runUntil(
        [&] {
          for (const auto& d : facade->discovered)
            if (d->peripheral()->name() == name) found = d;
          return found != nullptr;
        },
        plat::fromSeconds(3));
    return found;
  }

  std::shared_ptr<Facade> facade = std::make_shared<Facade>();
  std::shared_ptr<VMNewBLEManager> central;
};

TEST_F(VMNewBLEManagerTest, AnAdvertisingVexLEBecomesAReadyType0Record) {
  auto pad = device("Velmora VexLE", VMBLEDeviceType::FirstGeneration);
  auto record = find("Velmora VexLE");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->deviceType(), VMBLEDeviceType::FirstGeneration);
  EXPECT_EQ(record->bleVersion(), "3.0");
  EXPECT_EQ(record->RSSI(), -55);
  EXPECT_EQ(plat::valueFor(record->advertisementData(), "localName"), "Velmora VexLE");
  central->stopScanVelmoraDevices();

  ASSERT_TRUE(central->connectVelmoraDevice(record->peripheral()));
  EXPECT_EQ(record->state(), VMBLEDeviceState::Connecting);
  EXPECT_FALSE(central->connectVelmoraDevice(record->peripheral())) << "already connecting";
  world.advance(0.1);
  EXPECT_EQ(record->state(), VMBLEDeviceState::Ready);
  EXPECT_TRUE(record->SEND_characteristic());
  EXPECT_TRUE(record->RECEIVE_characteristic());
  EXPECT_TRUE(record->RECEIVE_MOUSE_characteristic());
  EXPECT_TRUE(pad->isSubscribed(gatt::kFramedReceive));
  EXPECT_TRUE(pad->isSubscribed(gatt::kFramedReceiveMouse));

  pad->notify(gatt::kFramedReceive, {0x67, 0x05, 0xd1, 0x01, 0x3e});
  world.advance(0.1);
  EXPECT_EQ(Lines(facade->log.begin() + 1, facade->log.end()),
            (Lines{"100 found Velmora VexLE type 0 3.0", "145 ready Velmora VexLE",
                   "215 data ff01 6705d1013e from Velmora VexLE"}));
}

TEST_F(VMNewBLEManagerTest, ASecondAdvertisementReplacesTheRecordInPlace) {
  device("Velmora Q1", VMBLEDeviceType::FirstGeneration);
  device("Lenovo GW8", VMBLEDeviceType::Lenovo);
  central->startScanVelmoraDevices();
  world.advance(0.3);
  EXPECT_EQ(facade->discovered.size(), 6u) << "every advertisement is reported";
  ASSERT_EQ(central->blePeripheralsList().size(), 2u);
  EXPECT_EQ(central->blePeripheralsList()[0], facade->discovered[4]);
  EXPECT_EQ(central->blePeripheralsList()[1], facade->discovered[5]);
  EXPECT_EQ(central->getBlePeripheralsList(), std::vector{facade->discovered[5]->peripheral()})
      << "type 0 records are left out";
}

TEST_F(VMNewBLEManagerTest, ASystemConnectedFernIsFoundThroughItsServiceAndKeepsOneRecord) {
  auto fern = device("VM Fern", VMBLEDeviceType::FernWisp, Presence::SystemConnected);
  fern->setValue(gatt::kNewDeviceInfo, {0x01, 0x02});
  device("VM Nvex2", VMBLEDeviceType::TIChip, Presence::SystemConnected);
  device("Somebody's Pad", VMBLEDeviceType::FernWisp, Presence::SystemConnected);  // name class 0: not kept
  facade->logDiscoveries = true;
  ASSERT_TRUE(central->startScanVelmoraDevices());
  world.advance(1.9);
  EXPECT_TRUE(facade->discovered.empty()) << "the first search runs 2 s after the start";
  world.advance(2.1);  // passes at 2 s and 4 s

  EXPECT_EQ(Lines(facade->log.begin() + 1, facade->log.end()),
            (Lines{"2000 found VM Fern type 2 4.0", "2000 found VM Nvex2 type 1 4.0", "4000 found VM Fern type 2 4.0",
                   "4000 found VM Nvex2 type 1 4.0"}));
  ASSERT_EQ(central->getBle40ConnectedDeviceList().size(), 2u) << "replaced in place, not appended";
  ASSERT_EQ(central->blePeripheralsList().size(), 2u);
  auto record = central->getBle40ConnectedDeviceList()[0];
  EXPECT_EQ(record, facade->discovered[2]) << "the newer record";
  EXPECT_EQ(central->getDevice(record->peripheral()), record);
  EXPECT_TRUE(record->advertisementData().is_null());
  EXPECT_EQ(central->getBlePeripheralsList(), std::vector{central->getBle40ConnectedDeviceList()[1]->peripheral()})
      << "the type 2 record is left out";

  facade->log.clear();
  ASSERT_TRUE(central->connectVelmoraDevice(record->peripheral()));
  world.advance(0.1);
  EXPECT_EQ(record->state(), VMBLEDeviceState::Ready);
  // fff5, fff7 and fff9 are read once; fff6 is kept for writing.
  EXPECT_EQ(facade->log, (Lines{"4045 ready VM Fern", "4060 data fff5 0102 from VM Fern",
                                "4060 data fff7  from VM Fern", "4060 data fff9  from VM Fern"}));
  EXPECT_TRUE(record->NEW_READWRITE_COMMUNICATIONMODE_characteristic());
  EXPECT_TRUE(fern->isSubscribed(gatt::kNewReceiveGamepad));
  EXPECT_FALSE(fern->isSubscribed(gatt::kTiImageIdentify)) << "services discovered after readiness are ignored";
  world.advance(2.0);
  EXPECT_EQ(central->getDevice(record->peripheral()), record) << "a connected pad is not searched again";
}

TEST_F(VMNewBLEManagerTest, ReadinessFollowsTheRuleOfEachType) {
  using Type = VMBLEDeviceType;
  struct Row {
    const char* name;
    Type type;
    std::function<std::vector<plat::ble::GattService>()> table;
    Presence presence;
    bool ready;
  };
  const auto standard = [](Type type) { return [type] { return sim::gattForBleDeviceType(type); }; };
  const auto tiOnly = [] { return std::vector{sim::gattForBleDeviceType(Type::TIChip)[1]}; };
  const Row rows[] = {
      {"Velmora W5LE", Type::FirstGeneration, standard(Type::FirstGeneration), Presence::Advertising, true},
      {"Velmora Q2", Type::FirstGeneration,
       [] { return withoutCharacteristic(sim::gattForBleDeviceType(Type::FirstGeneration), gatt::kFramedSend); },
       Presence::Advertising, false},
      // A name without a protocol row.
      {"Velmora Z1", Type::FirstGeneration, standard(Type::FirstGeneration), Presence::Advertising, false},
      // The bootloader needs the image service only.
      {"VM BOOT", Type::TIChip, tiOnly, Presence::Advertising, true},
      {"VM Boot", Type::TIChip, tiOnly, Presence::Advertising, false},  // "BOOT" is matched exact-case
      {"VM Dusk", Type::TIChip,
       [] { return withoutCharacteristic(sim::gattForBleDeviceType(Type::TIChip), gatt::kFramedSend); },
       Presence::SystemConnected, false},
      {"VM Dusk", Type::TIChip, standard(Type::TIChip), Presence::SystemConnected, true},
      {"VM Wisp", Type::FernWisp, standard(Type::FernWisp), Presence::SystemConnected, true},
      {"Lenovo GW8", Type::Lenovo, standard(Type::Lenovo), Presence::Advertising, true},
      {"GKVex-01", Type::GK, standard(Type::GK), Presence::SystemConnected, true},
      // Ready once its first service is known.
      {"SUBOR X8", Type::SUBOR, standard(Type::SUBOR), Presence::SystemConnected, true},
  };
  for (const auto& row : rows) {
    world.restartProcess();
    facade = std::make_shared<Facade>();
    SetUp();
    auto pad = std::make_shared<SimPeripheral>(row.name, row.table());
    pad->setPresence(row.presence);
    pad->switchOn();
    auto record = find(row.name);
    ASSERT_TRUE(record) << row.name;
    central->stopScanVelmoraDevices();
    central->connectVelmoraDevice(record->peripheral());
    world.advance(0.5);
    EXPECT_EQ(record->state(), row.ready ? VMBLEDeviceState::Ready : VMBLEDeviceState::Connecting)
        << row.name << " type " << plat::codeOf(record->deviceType());
    pad->switchOff();
  }
}

TEST_F(VMNewBLEManagerTest, ADiscoveryErrorCancelsTheConnection) {
  auto pad = device("VM Nvex2", VMBLEDeviceType::TIChip, Presence::SystemConnected);
  pad->failCharacteristicDiscovery(gatt::kTiService,
                                   plat::ble::Error::make(plat::ble::ErrorCode::DiscoveryFailed, "no"));
  auto record = find("VM Nvex2");
  central->stopScanVelmoraDevices();
  facade->log.clear();
  central->connectVelmoraDevice(record->peripheral());
  world.advance(0.5);
  EXPECT_EQ(facade->log, (Lines{"2060 disconnected VM Nvex2"}));
  EXPECT_EQ(record->state(), VMBLEDeviceState::Idle);
  EXPECT_FALSE(pad->isConnected());
  EXPECT_TRUE(central->blePeripheralsList().empty());
}

TEST_F(VMNewBLEManagerTest, ADeviceThatDisconnectsLeavesTheConnectedList) {
  auto pad = device("VM Lark1", VMBLEDeviceType::TIChip, Presence::SystemConnected);
  auto record = find("VM Lark1");
  ASSERT_TRUE(record);
  central->stopScanVelmoraDevices();
  central->connectVelmoraDevice(record->peripheral());
  world.advance(0.5);
  ASSERT_EQ(record->state(), VMBLEDeviceState::Ready);
  EXPECT_EQ(central->getBlePeripheralsList(), std::vector{record->peripheral()});
  facade->log.clear();
  pad->disconnect();
  world.advance(0.1);
  EXPECT_EQ(facade->log, (Lines{"2515 disconnected VM Lark1 7"}));
  EXPECT_EQ(record->state(), VMBLEDeviceState::Idle);
  EXPECT_TRUE(central->getBlePeripheralsList().empty());
  EXPECT_FALSE(central->getDevice(record->peripheral()));
  EXPECT_EQ(central->getBle40ConnectedDeviceList(), std::vector{record}) << "only the peripherals list lets it go";
  EXPECT_FALSE(central->disconnectVelmoraDevice(record->peripheral()));
}

// The platform counts a link as ended at once and tells of the end a
// connection event later; the pad advertises again in between. The end is
// told with the record of the link, which the facade's model holds.
TEST_F(VMNewBLEManagerTest, ALinkEndsWithItsOwnRecordThoughThePadIsSeenAgainBeforeTheEndIsTold) {
  auto pad = device("Velmora VexLE", VMBLEDeviceType::FirstGeneration);
  auto record = find("Velmora VexLE");
  ASSERT_TRUE(record);
  central->connectVelmoraDevice(record->peripheral());
  world.advance(0.5);
  ASSERT_EQ(record->state(), VMBLEDeviceState::Ready);
  ASSERT_TRUE(central->isScanningDevices());
  // A slow radio: several advertisements come before the end is told.
  plat::ble::Radio::shared().setLatency(0.5);
  facade->discovered.clear();
  pad->disconnect();
  world.advance(0.4);
  EXPECT_TRUE(facade->discovered.empty()) << "the link's end is not told yet";
  EXPECT_EQ(central->blePeripheralsList(), std::vector{record});
  world.advance(0.2);
  ASSERT_EQ(facade->disconnected.size(), 1u);
  EXPECT_EQ(facade->disconnected[0], record);
  EXPECT_EQ(record->state(), VMBLEDeviceState::Idle);

  // Seen again after that, it is a fresh record that connects.
  world.advance(0.2);
  ASSERT_FALSE(facade->discovered.empty());
  const auto again = facade->discovered.back();
  EXPECT_NE(again, record);
  EXPECT_EQ(central->getDevice(again->peripheral()), again);
  EXPECT_TRUE(central->connectVelmoraDevice(again->peripheral()));
  world.advance(2.0);
  EXPECT_EQ(again->state(), VMBLEDeviceState::Ready);
}

TEST_F(VMNewBLEManagerTest, AFailedConnectionLeavesTheRecordIdle) {
  auto pad = device("Velmora VexLE", VMBLEDeviceType::FirstGeneration);
  pad->refuseConnections(plat::ble::Error::make(plat::ble::ErrorCode::ConnectionFailed, "busy"));
  auto record = find("Velmora VexLE");
  central->stopScanVelmoraDevices();
  facade->log.clear();
  central->connectVelmoraDevice(record->peripheral());
  world.advance(0.1);
  EXPECT_EQ(facade->log, (Lines{"115 failed Velmora VexLE 10"}));
  EXPECT_EQ(record->state(), VMBLEDeviceState::Idle);
  EXPECT_TRUE(central->connectVelmoraDevice(record->peripheral())) << "an idle record may try again";
}

TEST_F(VMNewBLEManagerTest, CancellingAConnectionInProgressMakesTheRecordIdleAtOnce) {
  auto pad = device("Velmora VexLE", VMBLEDeviceType::FirstGeneration);
  auto record = find("Velmora VexLE");
  central->stopScanVelmoraDevices();
  EXPECT_FALSE(central->cancelConnectVelmoraDevice(record->peripheral())) << "nothing to cancel yet";
  central->connectVelmoraDevice(record->peripheral());
  ASSERT_TRUE(central->cancelConnectVelmoraDevice(record->peripheral()));
  EXPECT_EQ(record->state(), VMBLEDeviceState::Idle);
  world.advance(0.5);
  EXPECT_FALSE(pad->isConnected());
}

TEST_F(VMNewBLEManagerTest, WritesGoOutByThePropertyBitsOfTheCharacteristic) {
  auto table = sim::gattForBleDeviceType(VMBLEDeviceType::FirstGeneration);
  table[0].characteristics[1].properties = plat::ble::kPropertyWrite | plat::ble::kPropertyWriteWithoutResponse;
  auto both = std::make_shared<SimPeripheral>("Velmora VexLE", table);
  both->switchOn();
  auto record = find("Velmora VexLE");
  central->stopScanVelmoraDevices();
  EXPECT_FALSE(central->sendData({1}, record->peripheral(), nullptr));
  central->connectVelmoraDevice(record->peripheral());
  EXPECT_FALSE(central->sendData({1}, record->peripheral(), record->SEND_characteristic())) << "not connected yet";
  world.advance(0.1);
  ASSERT_TRUE(central->sendData({0x67, 0x04, 0xed, 0x58}, record->peripheral(), record->SEND_characteristic()));
  world.advance(0.1);
  using W = SimPeripheral::Write;
  EXPECT_EQ(both->writes(), (std::vector<W>{
                                W{0.215,
                                  gatt::kFramedService,
                                  gatt::kFramedSend,
                                  {0x67, 0x04, 0xed, 0x58},
                                  plat::ble::WriteType::WithoutResponse},
                                W{0.215,
                                  gatt::kFramedService,
                                  gatt::kFramedSend,
                                  {0x67, 0x04, 0xed, 0x58},
                                  plat::ble::WriteType::WithResponse},
                            }));
}

TEST_F(VMNewBLEManagerTest, ReadyDevicesHaveTheirRSSIReadEveryFiveSeconds) {
  auto pad = device("VM BOOT", VMBLEDeviceType::TIChip);
  auto stuck = neverReady("Velmora Q2");
  auto record = find("VM BOOT");
  auto stuckRecord = find("Velmora Q2");
  central->stopScanVelmoraDevices();
  central->connectVelmoraDevice(record->peripheral());
  central->connectVelmoraDevice(stuckRecord->peripheral());
  world.advance(1.0);
  ASSERT_EQ(stuckRecord->state(), VMBLEDeviceState::Connecting);
  ASSERT_TRUE(stuck->isConnected());
  pad->setRssi(-71);
  stuck->setRssi(-64);
  EXPECT_FALSE(record->peripheral()->RSSI().has_value());
  world.advance(4.0);  // the timer runs from the central's creation
  EXPECT_EQ(record->peripheral()->RSSI(), -71);
  EXPECT_FALSE(stuckRecord->peripheral()->RSSI().has_value()) << "not ready: not asked";
}

TEST_F(VMNewBLEManagerTest, ScanningNeedsBluetoothOn) {
  plat::ble::Radio::shared().setState(plat::ble::ManagerState::PoweredOff);
  world.runUntilIdle();
  EXPECT_FALSE(central->isEnable());
  EXPECT_FALSE(central->startScanVelmoraDevices());
  EXPECT_FALSE(central->isScanningDevices());
  plat::ble::Radio::shared().setState(plat::ble::ManagerState::PoweredOn);
  world.runUntilIdle();
  EXPECT_TRUE(central->isEnable());
  EXPECT_EQ(facade->log, (Lines{"0 enabled", "0 enabled"}));
  EXPECT_TRUE(central->startScanVelmoraDevices());
}

TEST_F(VMNewBLEManagerTest, AdvertisementsOfUnknownOrNamelessDevicesAreIgnored) {
  device("Xbox Wireless Controller", VMBLEDeviceType::FirstGeneration);
  auto nameless = std::make_shared<SimPeripheral>(std::nullopt, sim::gattForBleDeviceType(VMBLEDeviceType::TIChip));
  nameless->switchOn();
  auto namelessSystem =
      std::make_shared<SimPeripheral>(std::nullopt, sim::gattForBleDeviceType(VMBLEDeviceType::FernWisp));
  namelessSystem->setPresence(Presence::SystemConnected);
  namelessSystem->switchOn();
  central->startScanVelmoraDevices();
  world.advance(5.0);
  EXPECT_TRUE(facade->discovered.empty());
}

TEST_F(VMNewBLEManagerTest, StoppingTheScanStopsTheSystemConnectedSearch) {
  device("VM Fern", VMBLEDeviceType::FernWisp, Presence::SystemConnected);
  ASSERT_TRUE(central->startScanVelmoraDevices());
  world.advance(1.0);
  central->stopScanVelmoraDevices();
  world.advance(5.0);
  EXPECT_TRUE(facade->discovered.empty());
  EXPECT_FALSE(central->isScanningDevices());
}

TEST_F(VMNewBLEManagerTest, AdvertisementsHeardWhileTheConnectionIsMadeAreIgnored) {
  // A slow radio keeps the peripheral connecting over several advertisements.
  plat::ble::Radio::shared().setLatency(0.5);
  device("Velmora VexLE", VMBLEDeviceType::FirstGeneration);
  auto record = find("Velmora VexLE");
  ASSERT_TRUE(record);
  const auto heard = facade->discovered.size();
  ASSERT_TRUE(central->connectVelmoraDevice(record->peripheral()));
  world.advance(0.3);
  EXPECT_EQ(facade->discovered.size(), heard);
  EXPECT_EQ(central->blePeripheralsList(), std::vector{record});
  EXPECT_EQ(record->state(), VMBLEDeviceState::Connecting);
}

TEST_F(VMNewBLEManagerTest, ConnectingNeedsAnIdleRecord) {
  // The peripheral is disconnected in every row; only the record's state
  // differs. The idle row comes last: its connection would end in a
  // disconnection, which takes the record out of the list.
  struct Row {
    VMBLEDeviceState state;
    bool asked;
  };
  const Row rows[] = {
      {VMBLEDeviceState::Connecting, false},
      {VMBLEDeviceState::Ready, false},
      {VMBLEDeviceState::Idle, true},
  };
  auto pad = device("Velmora VexLE", VMBLEDeviceType::FirstGeneration);
  auto record = find("Velmora VexLE");
  ASSERT_TRUE(record);
  central->stopScanVelmoraDevices();
  for (const auto& row : rows) {
    record->setState(row.state);
    ASSERT_EQ(record->peripheral()->state(), plat::ble::PeripheralState::Disconnected);
    EXPECT_EQ(central->connectVelmoraDevice(record->peripheral()), row.asked) << plat::codeOf(row.state);
    world.advance(0.5);
    EXPECT_EQ(pad->isConnected(), row.asked) << plat::codeOf(row.state);
  }
}

TEST_F(VMNewBLEManagerTest, AValueThatArrivesWithAnErrorIsDropped) {
  auto pad = device("Velmora VexLE", VMBLEDeviceType::FirstGeneration);
  auto record = find("Velmora VexLE");
  central->stopScanVelmoraDevices();
  central->connectVelmoraDevice(record->peripheral());
  world.advance(0.1);
  ASSERT_EQ(record->state(), VMBLEDeviceState::Ready);
  facade->log.clear();
  const auto receive = record->RECEIVE_characteristic();
  central->didUpdateValueForCharacteristic(record->peripheral(), receive,
                                           plat::ble::Error::make(plat::ble::ErrorCode::Unknown, "read"));
  central->didUpdateValueForCharacteristic(record->peripheral(), receive, std::nullopt);
  EXPECT_EQ(facade->log, (Lines{"200 data ff01  from Velmora VexLE"}));
}

TEST_F(VMNewBLEManagerTest, BluetoothOffCountsConnectingAndReadyDevicesAsDisconnectedAndEndsTheScan) {
  auto pad = device("VM BOOT", VMBLEDeviceType::TIChip);
  auto stuck = neverReady("Velmora Q2");
  auto idle = device("Velmora W5LE", VMBLEDeviceType::FirstGeneration);
  auto record = find("VM BOOT");
  auto stuckRecord = find("Velmora Q2");
  auto idleRecord = find("Velmora W5LE");
  central->connectVelmoraDevice(record->peripheral());
  central->connectVelmoraDevice(stuckRecord->peripheral());
  world.advance(1.0);
  ASSERT_EQ(record->state(), VMBLEDeviceState::Ready);
  ASSERT_EQ(stuckRecord->state(), VMBLEDeviceState::Connecting);
  ASSERT_TRUE(central->isScanningDevices());
  facade->logDiscoveries = false;
  facade->log.clear();

  const std::string at = std::to_string(std::llround(plat::toSeconds(world.clock().now()) * 1000));
  plat::ble::Radio::shared().setState(plat::ble::ManagerState::PoweredOff);
  world.runUntilIdle();
  // At once, and the idle record had no link to lose.
  EXPECT_EQ(facade->log, (Lines{at + " disconnected VM BOOT 7", at + " disconnected Velmora Q2 7"}));
  EXPECT_EQ(record->state(), VMBLEDeviceState::Idle);
  EXPECT_EQ(stuckRecord->state(), VMBLEDeviceState::Idle);
  EXPECT_EQ(idleRecord->state(), VMBLEDeviceState::Idle);
  EXPECT_FALSE(central->isScanningDevices());
  EXPECT_EQ(central->getDevice(record->peripheral()), nullptr);

  // Back on, the same device connects again from a fresh sighting.
  plat::ble::Radio::shared().setState(plat::ble::ManagerState::PoweredOn);
  world.runUntilIdle();
  facade->discovered.clear();
  auto again = find("VM BOOT");
  ASSERT_TRUE(again);
  EXPECT_TRUE(central->connectVelmoraDevice(again->peripheral()));
  world.advance(1.0);
  EXPECT_EQ(again->state(), VMBLEDeviceState::Ready);
}
