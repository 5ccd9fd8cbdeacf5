#include "platform/ble/CentralManager.h"

#include <algorithm>

#include "platform/ble/Radio.h"
#include "platform/ble/RadioPeer.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/World.h"

namespace plat::ble {

namespace {
bool offersAny(const RadioPeer& peer, const std::vector<UUID>& services) {
  for (const GattService& s : peer.services())
    if (std::find(services.begin(), services.end(), s.uuid) != services.end()) return true;
  return false;
}

bool inReach(const RadioPeer& peer) { return peer.isAdvertising() || peer.isSystemConnected(); }
}  // namespace

std::shared_ptr<CentralManager> CentralManager::create(std::weak_ptr<CentralManagerDelegate> delegate,
                                                       Options options) {
  std::shared_ptr<CentralManager> central(new CentralManager(options));
  central->delegate_ = std::move(delegate);
  Radio::shared().attach(central.get());
  // The platform answers the state in a later turn, never inside the creation.
  mainQueue().async([weak = central->weak_from_this()] {
    if (auto self = weak.lock()) self->radioStateChanged();
  });
  return central;
}

CentralManager::~CentralManager() {
  // A process that ends takes its connections with it; without a world there
  // is no radio left to tell.
  World* world = World::currentOrNull();
  if (!world) return;
  if (scanTimer_) scanTimer_->invalidate();
  auto radio = world->attachment<Radio>();
  if (!radio) return;
  // Detached first: the devices' answers to the closing links must not reach
  // a central that is going away.
  radio->detach(this);
  for (auto& [identifier, peripheral] : peripherals_) {
    if (peripheral->state_ != PeripheralState::Connected) continue;
    peripheral->endLink();
    if (auto peer = radio->peer(identifier)) peer->linkClosed();
  }
}

void CentralManager::radioStateChanged() {
  const ManagerState now = Radio::shared().state();
  if (now != ManagerState::PoweredOn) {
    // Connections and the scan end at once and silently; only the state is told.
    for (auto& [identifier, peripheral] : peripherals_)
      if (peripheral->state_ != PeripheralState::Disconnected) closeLink(*peripheral);
    scanning_ = false;
    if (scanTimer_) scanTimer_->invalidate();
    scanTimer_.reset();
  }
  // Each change is told in its turn, as the platform queues every one: a
  // radio switched off and on again before the main queue came round has
  // ended every link all the same, and its delegate must hear of it.
  mainQueue().async([weak = weak_from_this(), now] {
    auto self = weak.lock();
    if (!self) return;
    if (now == self->state_) return;
    self->state_ = now;
    if (auto d = self->delegate()) d->centralManagerDidUpdateState(*self);
  });
}

std::shared_ptr<Peripheral> CentralManager::known(const std::string& identifier) const {
  auto it = peripherals_.find(identifier);
  return it == peripherals_.end() ? nullptr : it->second;
}

std::shared_ptr<Peripheral> CentralManager::peripheralFor(const RadioPeer& peer) {
  const std::string identifier = peer.identifier();
  auto& slot = peripherals_[identifier];
  if (!slot) slot.reset(new Peripheral(identifier, peer.name()));
  slot->name_ = peer.name();
  return slot;
}

void CentralManager::scanForPeripherals(std::optional<std::vector<UUID>> services, bool allowDuplicates) {
  if (state_ != ManagerState::PoweredOn) return;
  scanServices_ = std::move(services);
  allowDuplicates_ = allowDuplicates;
  if (scanning_) return;
  scanning_ = true;
  reported_.clear();
  scanTimer_ = Timer::scheduled(Radio::kAdvertisingInterval, true, [weak = weak_from_this()](Timer&) {
    if (auto self = weak.lock()) self->scanTick();
  });
}

void CentralManager::stopScan() {
  scanning_ = false;
  if (scanTimer_) scanTimer_->invalidate();
  scanTimer_.reset();
}

void CentralManager::scanTick() {
  if (!scanning_ || state_ != ManagerState::PoweredOn) return;
  auto keep = shared_from_this();  // the delegate may let go of this central
  for (const auto& peer : std::vector<std::shared_ptr<RadioPeer>>(Radio::shared().peers())) {
    if (!scanning_) return;
    if (!peer->isAdvertising()) continue;
    if (scanServices_ && !offersAny(*peer, *scanServices_)) continue;
    if (!allowDuplicates_ && !reported_.insert(peer->identifier()).second) continue;
    auto peripheral = peripheralFor(*peer);
    if (auto d = delegate()) d->didDiscoverPeripheral(*this, peripheral, peer->advertisementData(), peer->rssi());
  }
}

std::vector<std::shared_ptr<Peripheral>> CentralManager::retrieveConnectedPeripherals(
    const std::vector<UUID>& services) {
  std::vector<std::shared_ptr<Peripheral>> found;
  if (state_ != ManagerState::PoweredOn) return found;
  for (const auto& peer : Radio::shared().peers())
    if (peer->isSystemConnected() && offersAny(*peer, services)) found.push_back(peripheralFor(*peer));
  return found;
}

void CentralManager::connect(const std::shared_ptr<Peripheral>& peripheral) {
  if (!peripheral || state_ != ManagerState::PoweredOn) return;
  if (known(peripheral->identifier()) != peripheral) return;  // another central's object
  if (peripheral->state_ != PeripheralState::Disconnected) return;
  peripheral->state_ = PeripheralState::Connecting;
  ++peripheral->link_;
  mainQueue().after(Radio::shared().latency(), [weak = weak_from_this(), peripheral, link = peripheral->link_] {
    auto self = weak.lock();
    if (self && peripheral->link_ == link) self->tryToComplete(peripheral);
  });
}

void CentralManager::tryToComplete(const std::shared_ptr<Peripheral>& peripheral) {
  if (peripheral->state_ != PeripheralState::Connecting) return;
  Radio& radio = Radio::shared();
  if (radio.state() != ManagerState::PoweredOn) return;
  auto peer = radio.peer(peripheral->identifier());
  if (!peer || !inReach(*peer)) return;  // stays pending until the device is in reach
  auto keep = shared_from_this();
  if (auto refused = peer->acceptConnection()) {
    peripheral->endLink();
    if (auto d = delegate()) d->didFailToConnectPeripheral(*this, peripheral, refused);
    return;
  }
  peripheral->state_ = PeripheralState::Connected;
  peripheral->name_ = peer->name();
  peer->linkOpened();
  if (auto d = delegate()) d->didConnectPeripheral(*this, peripheral);
}

void CentralManager::closeLink(Peripheral& peripheral) {
  const bool linked = peripheral.state_ == PeripheralState::Connected;
  peripheral.endLink();
  if (!linked) return;
  if (auto peer = Radio::shared().peer(peripheral.identifier())) peer->linkClosed();
}

void CentralManager::cancelPeripheralConnection(const std::shared_ptr<Peripheral>& peripheral) {
  if (!peripheral || known(peripheral->identifier()) != peripheral) return;
  if (peripheral->state_ == PeripheralState::Disconnected) return;
  closeLink(*peripheral);
  mainQueue().after(Radio::shared().latency(), [weak = weak_from_this(), peripheral] {
    auto self = weak.lock();
    if (!self) return;
    if (auto d = self->delegate()) d->didDisconnectPeripheral(*self, peripheral, std::nullopt);
  });
}

void CentralManager::peerChanged(const RadioPeer& peer) {
  auto peripheral = known(peer.identifier());
  if (!peripheral || peripheral->state_ != PeripheralState::Connecting) return;
  mainQueue().after(Radio::shared().latency(), [weak = weak_from_this(), peripheral, link = peripheral->link_] {
    auto self = weak.lock();
    if (self && peripheral->link_ == link) self->tryToComplete(peripheral);
  });
}

void CentralManager::peerEndedLinks(const RadioPeer& peer, const Error& error) {
  auto peripheral = known(peer.identifier());
  if (!peripheral || peripheral->state_ != PeripheralState::Connected) return;
  closeLink(*peripheral);
  mainQueue().after(Radio::shared().latency(), [weak = weak_from_this(), peripheral, error] {
    auto self = weak.lock();
    if (!self) return;
    if (auto d = self->delegate()) d->didDisconnectPeripheral(*self, peripheral, error);
  });
}

void CentralManager::peerNotified(const RadioPeer& peer, const UUID& service, const UUID& characteristic,
                                  const Data& data, double latency, std::uint64_t rangeStamp) {
  Peripheral* peripheral = lastNotified_;
  if (!peripheral || peripheral->identifier_ != peer.identifier()) {
    auto it = peripherals_.find(peer.identifier());
    if (it == peripherals_.end()) return;
    peripheral = lastNotified_ = it->second.get();
  }
  if (peripheral->state_ == PeripheralState::Connected)
    peripheral->receiveNotification(service, characteristic, data, latency, rangeStamp);
}

}  // namespace plat::ble
