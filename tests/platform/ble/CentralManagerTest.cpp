#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/ble/CentralManager.h"
#include "platform/ble/Radio.h"
#include "platform/ble/RadioPeer.h"
#include "platform/foundation/Format.h"
#include "support/WorldTest.h"

using namespace plat;
using namespace plat::ble;

namespace {
const UUID kService = UUID::literal("ff00");
const UUID kNotifying = UUID::literal("ff01");
const UUID kSend = UUID::literal("ff02");
const UUID kReadable = UUID::literal("2a29");

// A device in range with one service; it records what the central does to it.
class FakePeer : public RadioPeer {
 public:
  explicit FakePeer(std::string name) : name_(std::move(name)), id_(Radio::shared().makeIdentifier()) {}
  const std::string& identifier() const override { return id_; }
  std::optional<std::string> name() const override { return name_; }
  bool isAdvertising() const override { return advertising; }
  bool isSystemConnected() const override { return systemConnected; }
  int rssi() const override { return -60; }
  Json advertisementData() const override { return Json{{"localName", name_}}; }
  std::vector<GattService> services() const override {
    return {{kService,
             {{kNotifying, kPropertyNotify, "reports"},
              {kSend, sendProperties, "frames"},
              {kReadable, kPropertyRead, "maker"}}}};
  }
  std::optional<Error> serviceDiscoveryError() override { return discoveryError; }
  void linkOpened() override { log.push_back("opened"); }
  void linkClosed() override {
    log.push_back("closed");
    if (whenClosed) whenClosed();
  }
  void subscriptionChanged(const UUID&, const UUID& c, bool on) override {
    log.push_back("subscribe " + c.UUIDString() + (on ? " on" : " off"));
  }
  Data readValue(const UUID&, const UUID&) override { return {0x56, 0x4d}; }
  void written(const UUID&, const UUID& c, const Data& data, WriteType type) override {
    log.push_back(format("write %@ %d bytes %@", {c.UUIDString(), static_cast<std::int64_t>(data.size()),
                                                  type == WriteType::WithResponse ? "with" : "without"}));
  }

  bool advertising = true;
  bool systemConnected = false;
  std::uint8_t sendProperties = kPropertyWriteWithoutResponse;
  std::optional<Error> discoveryError;
  std::vector<std::string> log;
  std::function<void()> whenClosed;

 private:
  std::string name_;
  std::string id_;
};

// Writes down every answer with its virtual time in milliseconds.
class Recorder : public CentralManagerDelegate, public PeripheralDelegate {
 public:
  std::vector<std::string> log;
  std::vector<std::shared_ptr<Peripheral>> discovered;

  void note(const std::string& what) {
    const auto ms = std::llround(toSeconds(World::current().clock().now()) * 1000);
    log.push_back(std::to_string(ms) + " " + what);
  }
  static std::string err(const std::optional<Error>& e) {
    return e ? " error " + std::to_string(static_cast<int>(e->code)) : "";
  }
  void centralManagerDidUpdateState(CentralManager& c) override {
    note(c.state() == ManagerState::PoweredOn ? "powered on" : "not powered on");
  }
  void didDiscoverPeripheral(CentralManager&, const std::shared_ptr<Peripheral>& p, const Json& adv,
                             int rssi) override {
    discovered.push_back(p);
    note("discover " + adv.value("localName", std::string()) + " " + std::to_string(rssi));
  }
  void didConnectPeripheral(CentralManager&, const std::shared_ptr<Peripheral>&) override { note("connected"); }
  void didFailToConnectPeripheral(CentralManager&, const std::shared_ptr<Peripheral>&,
                                  const std::optional<Error>& e) override {
    note("failed" + err(e));
  }
  void didDisconnectPeripheral(CentralManager&, const std::shared_ptr<Peripheral>&,
                               const std::optional<Error>& e) override {
    note("disconnected" + err(e));
  }
  void didDiscoverServices(const std::shared_ptr<Peripheral>& p, const std::optional<Error>& e) override {
    note("services " + std::to_string(p->services().size()) + err(e));
  }
  void didDiscoverCharacteristicsForService(const std::shared_ptr<Peripheral>&, const std::shared_ptr<Service>& s,
                                            const std::optional<Error>& e) override {
    note("characteristics " + std::to_string(s->characteristics().size()) + err(e));
  }
  void didUpdateValueForCharacteristic(const std::shared_ptr<Peripheral>&, const std::shared_ptr<Characteristic>& c,
                                       const std::optional<Error>& e) override {
    std::string bytes;
    for (auto b : c->value()) bytes += format("%02x", {b});
    note("value " + c->uuid().UUIDString() + " " + bytes + err(e));
  }
  void didWriteValueForCharacteristic(const std::shared_ptr<Peripheral>&, const std::shared_ptr<Characteristic>& c,
                                      const std::optional<Error>& e) override {
    note("written " + c->uuid().UUIDString() + err(e));
  }
  void didUpdateNotificationStateForCharacteristic(const std::shared_ptr<Peripheral>&,
                                                   const std::shared_ptr<Characteristic>& c,
                                                   const std::optional<Error>& e) override {
    note("notifying " + c->uuid().UUIDString() + (c->isNotifying() ? " on" : " off") + err(e));
  }
  void didReadRSSI(const std::shared_ptr<Peripheral>&, int rssi, const std::optional<Error>& e) override {
    note("rssi " + std::to_string(rssi) + err(e));
  }
};

std::shared_ptr<Characteristic> find(const std::shared_ptr<Peripheral>& p, const UUID& uuid) {
  for (const auto& s : p->services())
    for (const auto& c : s->characteristics())
      if (c->uuid() == uuid) return c;
  return nullptr;
}
}  // namespace

class CentralManagerTest : public WorldTest {
 protected:
  void SetUp() override {
    peer = std::make_shared<FakePeer>("Pad");
    Radio::shared().add(peer);
    central = CentralManager::create(recorder);
    world.runUntilIdle();
  }
  // Scans until the pad is seen, then connects it and discovers everything.
  std::shared_ptr<Peripheral> connectAndDiscover() {
    central->scanForPeripherals(std::nullopt, false);
    world.advance(0.1);
    auto p = recorder->discovered.at(0);
    central->stopScan();
    p->setDelegate(recorder);
    central->connect(p);
    world.advance(0.015);
    p->discoverServices();
    world.advance(0.015);
    p->discoverCharacteristics(std::nullopt, p->services().at(0));
    world.advance(0.015);
    recorder->log.clear();
    peer->log.clear();
    return p;
  }

  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  std::shared_ptr<FakePeer> peer;
  std::shared_ptr<CentralManager> central;
};

TEST_F(CentralManagerTest, ANewCentralLearnsItIsPoweredOnInTheNextTurn) {
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"0 powered on"}));
  EXPECT_EQ(central->state(), ManagerState::PoweredOn);
}

TEST_F(CentralManagerTest, ScanningWithDuplicatesReportsEveryAdvertisementWithoutOnlyTheFirst) {
  central->scanForPeripherals(std::nullopt, true);
  world.advance(0.35);
  central->stopScan();
  world.advance(1.0);
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"0 powered on", "100 discover Pad -60", "200 discover Pad -60",
                                                     "300 discover Pad -60"}));
  ASSERT_EQ(recorder->discovered.size(), 3u);
  EXPECT_EQ(recorder->discovered[0], recorder->discovered[2]) << "one object per device";

  recorder->log.clear();
  central->scanForPeripherals(std::nullopt, false);
  world.advance(0.35);
  central->stopScan();
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"1450 discover Pad -60"}));
}

TEST_F(CentralManagerTest, ConnectionDiscoveryNotificationsAndReadsArriveOneLatencyApart) {
  central->scanForPeripherals(std::nullopt, false);
  world.advance(0.1);
  auto p = recorder->discovered.at(0);
  p->setDelegate(recorder);
  central->connect(p);
  world.advance(0.015);
  p->discoverServices();
  world.advance(0.015);
  p->discoverCharacteristics(std::nullopt, p->services().at(0));
  world.advance(0.015);
  p->setNotifyValue(true, find(p, kNotifying));
  p->readValue(find(p, kReadable));
  world.advance(0.015);
  Radio::shared().notify(*peer, UUID::literal("0000ff00-0000-1000-8000-00805f9b34fb"), kNotifying, {0x67, 0x05});
  world.advance(0.1);
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"0 powered on", "100 discover Pad -60", "115 connected",
                                                     "130 services 1", "145 characteristics 3", "160 notifying FF01 on",
                                                     "160 value 2A29 564d", "175 value FF01 6705"}));
  EXPECT_EQ(peer->log, (std::vector<std::string>{"opened", "subscribe FF01 on"}));
}

TEST_F(CentralManagerTest, ANotificationArrivesUnlessItsOwnDeviceLeftRangeBeforeItsDelivery) {
  auto leaving = std::make_shared<FakePeer>("Leaving");
  Radio::shared().add(leaving);
  auto p = connectAndDiscover();
  p->setNotifyValue(true, find(p, kNotifying));
  world.advance(0.015);
  struct Case {
    const char* meanwhile;
    std::function<void()> change;  // between the notification and its delivery
    bool delivered;
  };
  const std::vector<Case> cases = {
      {"nothing", [] {}, true},
      {"another device comes in range", [] { Radio::shared().add(std::make_shared<FakePeer>("Arriving")); }, true},
      {"another device leaves range", [&] { Radio::shared().remove(*leaving); }, true},
      {"the device itself leaves range", [this] { Radio::shared().remove(*peer); }, false},
  };
  for (const auto& c : cases) {
    recorder->log.clear();
    Radio::shared().notify(*peer, kService, kNotifying, {0x67, 0x05});
    c.change();
    world.advance(0.1);
    const bool delivered = std::any_of(recorder->log.begin(), recorder->log.end(),
                                       [](const std::string& line) { return line.ends_with("value FF01 6705"); });
    EXPECT_EQ(delivered, c.delivered) << c.meanwhile;
  }
}

TEST_F(CentralManagerTest, WritesFollowThePropertyBitsOfTheCharacteristic) {
  auto p = connectAndDiscover();
  auto send = find(p, kSend);
  p->writeValue({1, 2, 3}, send, WriteType::WithoutResponse);
  p->writeValue({1, 2, 3}, send, WriteType::WithResponse);  // not allowed: answered with an error
  auto readable = find(p, kReadable);
  p->writeValue({9}, readable, WriteType::WithoutResponse);  // not allowed: dropped without answer
  world.advance(0.1);
  EXPECT_EQ(peer->log, (std::vector<std::string>{"write FF02 3 bytes without"}));
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"160 written FF02 error 20"}));
}

TEST_F(CentralManagerTest, NotifyingACharacteristicThatCannotNotifyIsRefused) {
  auto p = connectAndDiscover();
  p->setNotifyValue(true, find(p, kReadable));
  world.advance(0.015);
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"160 notifying 2A29 off error 20"}));
  EXPECT_TRUE(peer->log.empty());
}

TEST_F(CentralManagerTest, SystemConnectedDevicesAreRetrievedByTheirServiceInAnySpelling) {
  peer->advertising = false;
  peer->systemConnected = true;
  auto found = central->retrieveConnectedPeripherals({UUID::literal("0000FF00-0000-1000-8000-00805F9B34FB")});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->name(), "Pad");
  EXPECT_EQ(found[0]->state(), PeripheralState::Disconnected) << "connected to the system, not to this central";
  EXPECT_TRUE(central->retrieveConnectedPeripherals({UUID::literal("fff0")}).empty());
  EXPECT_EQ(central->retrieveConnectedPeripherals({UUID::literal("ff00")}).at(0), found[0]);
}

TEST_F(CentralManagerTest, ADeviceThatDropsTheLinkIsReportedAndItsPendingAnswersAreDropped) {
  auto p = connectAndDiscover();
  p->readValue(find(p, kReadable));
  p->readRSSI();
  Radio::shared().endLinks(*peer, Error::make(ErrorCode::PeripheralDisconnected, "gone"));
  world.advance(0.1);
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"160 disconnected error 7"}));
  EXPECT_EQ(peer->log, (std::vector<std::string>{"closed"}));
  EXPECT_EQ(p->state(), PeripheralState::Disconnected);
  EXPECT_FALSE(find(p, kNotifying)->isNotifying());
}

TEST_F(CentralManagerTest, ServiceDiscoveryErrorsReachTheDelegate) {
  auto p = connectAndDiscover();
  peer->discoveryError = Error::make(ErrorCode::DiscoveryFailed, "no");
  p->discoverServices();
  world.advance(0.015);
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"160 services 1 error 21"}));
}

TEST_F(CentralManagerTest, CancellingAConnectionOrAPendingOneIsAnsweredAsADisconnection) {
  auto p = connectAndDiscover();
  central->cancelPeripheralConnection(p);
  EXPECT_EQ(p->state(), PeripheralState::Disconnected);
  world.advance(0.1);
  central->connect(p);
  central->cancelPeripheralConnection(p);  // still pending: the device never hears of it
  central->cancelPeripheralConnection(p);  // nothing left to cancel
  world.advance(0.1);
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"160 disconnected", "260 disconnected"}));
  EXPECT_EQ(peer->log, (std::vector<std::string>{"closed"}));
}

TEST_F(CentralManagerTest, AConnectionToADeviceOutOfReachWaitsUntilItAdvertises) {
  central->scanForPeripherals(std::nullopt, false);
  world.advance(0.1);
  central->stopScan();
  auto p = recorder->discovered.at(0);
  peer->advertising = false;
  central->connect(p);
  world.advance(5.0);
  EXPECT_EQ(p->state(), PeripheralState::Connecting);
  peer->advertising = true;
  Radio::shared().peerChanged(*peer);
  world.advance(0.015);
  EXPECT_EQ(p->state(), PeripheralState::Connected);
  EXPECT_EQ(recorder->log.back(), "5115 connected");
}

TEST_F(CentralManagerTest, SwitchingBluetoothOffEndsConnectionsSilentlyAndStopsScanning) {
  auto p = connectAndDiscover();
  central->scanForPeripherals(std::nullopt, true);
  Radio::shared().setState(ManagerState::PoweredOff);
  world.advance(1.0);
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"145 not powered on"}));
  EXPECT_EQ(p->state(), PeripheralState::Disconnected);
  EXPECT_FALSE(central->isScanning());
  central->connect(p);
  EXPECT_EQ(p->state(), PeripheralState::Disconnected) << "a central that is off connects nothing";
}

TEST_F(CentralManagerTest, ARestartedProcessTakesItsConnectionsWithIt) {
  struct AppCentral {
    std::shared_ptr<CentralManager> central;
  };
  auto p = connectAndDiscover();
  world.process().singleton<AppCentral>()->central = std::move(central);
  world.restartProcess();
  EXPECT_EQ(peer->log, (std::vector<std::string>{"closed"}));
  EXPECT_EQ(p->state(), PeripheralState::Disconnected);
}

TEST_F(CentralManagerTest, ADeviceThatLeavesRangeAgainWhileItsLinkClosesIsRemovedOnce) {
  auto other = std::make_shared<FakePeer>("Other");
  Radio::shared().add(other);
  auto p = connectAndDiscover();
  peer->whenClosed = [this] { Radio::shared().remove(*peer); };
  Radio::shared().remove(*peer);
  EXPECT_EQ(Radio::shared().peers(), (std::vector<std::shared_ptr<RadioPeer>>{other}));
  EXPECT_EQ(p->state(), PeripheralState::Disconnected);
}

TEST_F(CentralManagerTest, ACentralLetGoOfWhileAnotherHearsOfAnEndedLinkIsToldNothingMore) {
  auto second = std::make_shared<Recorder>();
  auto released = CentralManager::create(second);
  world.runUntilIdle();
  connectAndDiscover();
  peer->whenClosed = [&released] { released.reset(); };
  Radio::shared().endLinks(*peer, Error::make(ErrorCode::PeripheralDisconnected, "gone"));
  world.advance(0.015);
  EXPECT_EQ(released, nullptr);
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"160 disconnected error 7"}));
}
