#include <cmath>
#include <string>
#include <vector>

#include "platform/ble/CentralManager.h"
#include "platform/ble/Radio.h"
#include "platform/foundation/Codes.h"
#include "platform/foundation/Format.h"
#include "sim/devices/GattTables.h"
#include "sim/devices/SimPeripheral.h"
#include "support/WorldTest.h"

using namespace plat;
using namespace plat::ble;
using sim::SimPeripheral;
namespace gatt = sim::gatt;

namespace {
// The app side: a central that connects whatever it is told to and notes what it hears.
class App : public CentralManagerDelegate, public PeripheralDelegate {
 public:
  std::vector<std::string> log;
  std::vector<std::shared_ptr<Peripheral>> seen;

  void note(const std::string& what) {
    log.push_back(std::to_string(std::llround(toSeconds(World::current().clock().now()) * 1000)) + " " + what);
  }
  void centralManagerDidUpdateState(CentralManager&) override {}
  void didDiscoverPeripheral(CentralManager&, const std::shared_ptr<Peripheral>& p, const Json&, int) override {
    if (seen.empty() || seen.back() != p) seen.push_back(p);
  }
  void didConnectPeripheral(CentralManager&, const std::shared_ptr<Peripheral>& p) override {
    note("connected " + p->name().value_or("?"));
    p->setDelegate(selfRef);
    p->discoverServices();
  }
  void didDisconnectPeripheral(CentralManager&, const std::shared_ptr<Peripheral>&,
                               const std::optional<Error>& e) override {
    note("disconnected" + (e ? " " + std::to_string(static_cast<int>(e->code)) : std::string()));
  }
  void didDiscoverServices(const std::shared_ptr<Peripheral>& p, const std::optional<Error>& e) override {
    if (e) {
      note("service discovery failed");
      return;
    }
    for (const auto& s : p->services()) p->discoverCharacteristics(std::nullopt, s);
  }
  void didDiscoverCharacteristicsForService(const std::shared_ptr<Peripheral>& p, const std::shared_ptr<Service>& s,
                                            const std::optional<Error>&) override {
    for (const auto& c : s->characteristics())
      if (c->properties() & kPropertyNotify) p->setNotifyValue(true, c);
  }
  void didUpdateValueForCharacteristic(const std::shared_ptr<Peripheral>&, const std::shared_ptr<Characteristic>& c,
                                       const std::optional<Error>&) override {
    note("value " + c->uuid().UUIDString() + " " + std::to_string(c->value().size()) + " bytes");
  }
  std::weak_ptr<App> selfRef;
};

std::shared_ptr<Characteristic> find(const std::shared_ptr<Peripheral>& p, const UUID& uuid) {
  for (const auto& s : p->services())
    for (const auto& c : s->characteristics())
      if (c->uuid() == uuid) return c;
  return nullptr;
}

// "FF00: FF01 10, FF02 04" for a table, property bits in hex.
std::string describe(const std::vector<GattService>& table) {
  std::string out;
  for (const auto& s : table) {
    if (!out.empty()) out += " | ";
    out += s.uuid.UUIDString() + ":";
    for (const auto& c : s.characteristics) {
      out += " " + c.uuid.UUIDString().substr(0, 8) + " " + format("%02x", {c.properties});
    }
  }
  return out;
}
}  // namespace

class SimPeripheralTest : public WorldTest {
 protected:
  void SetUp() override {
    app->selfRef = app;
    central = CentralManager::create(app);
    world.runUntilIdle();
  }
  std::shared_ptr<Peripheral> scanAndConnectFirst() {
    central->scanForPeripherals(std::nullopt, false);
    world.advance(0.1);
    central->stopScan();
    auto p = app->seen.at(0);
    central->connect(p);
    world.advance(0.1);
    return p;
  }

  std::shared_ptr<App> app = std::make_shared<App>();
  std::shared_ptr<CentralManager> central;
};

TEST(GattTablesTest, EachBleDeviceTypeCarriesTheServicesOfItsProtocol) {
  World world;
  const std::vector<std::string> expected = {
      "FF00: FF01 10 FF02 04 FF04 10",
      "FF00: FF01 10 FF02 04 FF04 10 | F000FFC0-0451-4000-B000-000000000000: F000FFC1 1c F000FFC2 1c",
      "FFF0: FFF2 10 FFF3 10 FFF5 02 FFF6 0a FFF7 0a FFF9 0a | "
      "F000FFC0-0451-4000-B000-000000000000: F000FFC1 1c F000FFC2 1c",
      "91680001-1111-6666-8888-0123456789AB: 91680003 10 91680002 04",
      // The Device Information service first: manufacturer, firmware revision.
      "180A: 2A29 02 2A26 12 | E38E721E-36E0-4A99-9256-C5A8D46F3DA6: A71EB84E 10 CEA645E4 02",
      "91680001-1111-6666-8888-0123456789AB: 91680003 10",
      "",
  };
  for (int type = 0; type <= 6; ++type)
    EXPECT_EQ(describe(sim::gattForBleDeviceType(plat::fromCode<VMBLEDeviceType>(type))),
              expected[static_cast<std::size_t>(type)])
        << type;
  EXPECT_EQ(describe(sim::gattForBootloader()), "F000FFC0-0451-4000-B000-000000000000: F000FFC1 1c F000FFC2 1c");
}

TEST_F(SimPeripheralTest, AnAdvertisingDeviceIsFoundByScanningAndStopsAdvertisingWhileConnected) {
  auto pad = SimPeripheral::make("Velmora VexLE", VMBLEDeviceType::FirstGeneration);
  pad->switchOn();
  auto p = scanAndConnectFirst();
  EXPECT_EQ(p->name(), "Velmora VexLE");
  EXPECT_TRUE(pad->isConnected());
  EXPECT_FALSE(pad->isAdvertising());
  EXPECT_TRUE(central->retrieveConnectedPeripherals({gatt::kFramedService}).empty()) << "not connected to the system";
  central->cancelPeripheralConnection(p);
  EXPECT_FALSE(pad->isConnected());
  EXPECT_TRUE(pad->isAdvertising());
}

TEST_F(SimPeripheralTest, ASystemConnectedDeviceIsRetrievedNotScanned) {
  auto pad = SimPeripheral::make("VM Fern", VMBLEDeviceType::FernWisp, SimPeripheral::Presence::SystemConnected);
  pad->switchOn();
  central->scanForPeripherals(std::nullopt, true);
  world.advance(1.0);
  EXPECT_TRUE(app->seen.empty());
  auto found = central->retrieveConnectedPeripherals({gatt::kNewService});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->name(), "VM Fern");
}

TEST_F(SimPeripheralTest, NotificationsReachOnlySubscribersOnTheVirtualClock) {
  auto pad = SimPeripheral::make("Velmora VexLE", VMBLEDeviceType::FirstGeneration);
  EXPECT_FALSE(pad->notify(gatt::kFramedReceive, {1}));
  pad->switchOn();
  auto p = scanAndConnectFirst();
  EXPECT_TRUE(pad->isSubscribed(gatt::kFramedReceive));
  EXPECT_FALSE(pad->isSubscribed(gatt::kFramedSend));
  EXPECT_FALSE(pad->notify(gatt::kFramedSend, {1})) << "nobody listens to the send characteristic";
  pad->notifyAfter(0.5, gatt::kFramedReceive, {0x67, 0x05, 0xd1, 0x01, 0x3e});
  world.advance(1.0);
  EXPECT_EQ(app->log, (std::vector<std::string>{"115 connected Velmora VexLE", "715 value FF01 5 bytes"}));
}

TEST_F(SimPeripheralTest, EveryWriteIsRecordedWithItsTimeAndKind) {
  auto pad = SimPeripheral::make("VM Fern", VMBLEDeviceType::FernWisp);
  pad->switchOn();
  auto p = scanAndConnectFirst();
  p->writeValue({0x01}, find(p, gatt::kNewCommunicationMode), WriteType::WithResponse);
  world.advance(0.5);
  p->writeValue({0xaa, 0xbb}, find(p, gatt::kTiImageBlock), WriteType::WithoutResponse);
  world.advance(0.5);
  using W = SimPeripheral::Write;
  EXPECT_EQ(pad->writes(),
            (std::vector<W>{
                W{0.215, gatt::kNewService, gatt::kNewCommunicationMode, {0x01}, WriteType::WithResponse},
                W{0.715, gatt::kTiService, gatt::kTiImageBlock, {0xaa, 0xbb}, WriteType::WithoutResponse},
            }));
}

TEST_F(SimPeripheralTest, ADiscoveryErrorIsAnsweredToTheCentral) {
  auto pad = SimPeripheral::make("Velmora VexLE", VMBLEDeviceType::FirstGeneration);
  pad->failServiceDiscovery(Error::make(ErrorCode::DiscoveryFailed, "no services today"));
  pad->switchOn();
  scanAndConnectFirst();
  EXPECT_EQ(app->log, (std::vector<std::string>{"115 connected Velmora VexLE", "130 service discovery failed"}));
}

TEST_F(SimPeripheralTest, ADeviceCanDropItsLinkAtAnyMoment) {
  auto pad = SimPeripheral::make("Velmora VexLE", VMBLEDeviceType::FirstGeneration);
  pad->switchOn();
  auto p = scanAndConnectFirst();
  pad->disconnectAfter(0.25);
  world.advance(1.0);
  EXPECT_EQ(app->log, (std::vector<std::string>{"115 connected Velmora VexLE", "465 disconnected 7"}));
  EXPECT_EQ(p->state(), PeripheralState::Disconnected);
  EXPECT_FALSE(pad->isSubscribed(gatt::kFramedReceive));
}

TEST_F(SimPeripheralTest, ARestartedDeviceComesBackAsAPeripheralNeverSeenBefore) {
  auto pad = SimPeripheral::make("VM Nvex2", VMBLEDeviceType::TIChip);
  pad->switchOn();
  auto before = scanAndConnectFirst();
  const std::string oldIdentifier = pad->identifier();
  pad->restartAsNewPeripheral(1.0);
  world.advance(0.5);
  EXPECT_EQ(before->state(), PeripheralState::Disconnected);
  EXPECT_EQ(app->log.back(), "215 disconnected 6");
  central->scanForPeripherals(std::nullopt, false);
  world.advance(1.0);
  ASSERT_EQ(app->seen.size(), 2u);
  EXPECT_NE(app->seen[1], before);
  EXPECT_NE(app->seen[1]->identifier(), oldIdentifier);
  central->connect(before);
  world.advance(1.0);
  EXPECT_EQ(before->state(), PeripheralState::Connecting) << "the old identity is gone for good";
}

TEST_F(SimPeripheralTest, ADeviceRebootingWhileTheAppRestartsStillComesBack) {
  auto pad = SimPeripheral::make("VM Nvex2", VMBLEDeviceType::TIChip);
  pad->switchOn();
  scanAndConnectFirst();
  pad->restartAsNewPeripheral(1.0);
  world.advance(0.5);
  central.reset();
  world.restartProcess();
  auto fresh = std::make_shared<App>();
  fresh->selfRef = fresh;
  central = CentralManager::create(fresh);
  world.advance(0.1);
  central->scanForPeripherals(std::nullopt, false);
  world.advance(0.3);
  EXPECT_TRUE(fresh->seen.empty()) << "still rebooting";
  world.advance(0.5);
  EXPECT_TRUE(pad->isOn());
  ASSERT_EQ(fresh->seen.size(), 1u);
  EXPECT_EQ(fresh->seen[0]->identifier(), pad->identifier());
}

TEST_F(SimPeripheralTest, ADeviceSwitchedOffOrRebootedAgainWhileRebootingFollowsTheLastCommand) {
  auto off = SimPeripheral::make("VM Nvex2", VMBLEDeviceType::TIChip);
  auto twice = SimPeripheral::make("VM Nvex3", VMBLEDeviceType::TIChip);
  off->switchOn();
  twice->switchOn();
  off->restartAsNewPeripheral(1.0);
  twice->restartAsNewPeripheral(1.0);
  world.advance(0.5);
  off->switchOff();
  twice->restartAsNewPeripheral(1.0);
  world.advance(0.75);
  EXPECT_FALSE(off->isOn()) << "switched off for good";
  EXPECT_FALSE(twice->isOn()) << "the second reboot takes its own second";
  world.advance(0.5);
  EXPECT_FALSE(off->isOn());
  EXPECT_TRUE(twice->isOn());
}
