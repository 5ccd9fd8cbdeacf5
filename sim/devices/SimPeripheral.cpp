#include "sim/devices/SimPeripheral.h"

#include <algorithm>

#include "platform/ble/Radio.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/World.h"
#include "sim/devices/GattTables.h"

namespace sim {

using plat::ble::Radio;

std::ostream& operator<<(std::ostream& out, const SimPeripheral::Write& write) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string bytes;
  for (auto b : write.data) {
    bytes += kDigits[b >> 4];
    bytes += kDigits[b & 0xF];
  }
  return out << write.time << " " << write.characteristic.UUIDString() << " " << bytes
             << (write.type == plat::ble::WriteType::WithResponse ? " with response" : " without response");
}

SimPeripheral::SimPeripheral(std::optional<std::string> name, std::vector<plat::ble::GattService> services)
    : identifier_(Radio::shared().makeIdentifier()), name_(std::move(name)), services_(std::move(services)) {}

std::shared_ptr<SimPeripheral> SimPeripheral::make(std::string name, VMBLEDeviceType bleDeviceType, Presence presence) {
  auto device = std::make_shared<SimPeripheral>(std::move(name), gattForBleDeviceType(bleDeviceType));
  device->presence_ = presence;
  return device;
}

void SimPeripheral::switchOn() {
  rebooting_ = false;
  if (on_) return;
  on_ = true;
  Radio::shared().add(shared_from_this());
}

void SimPeripheral::switchOff() {
  rebooting_ = false;
  if (!on_) return;
  on_ = false;
  Radio::shared().remove(*this);
}

void SimPeripheral::setPresence(Presence presence) {
  presence_ = presence;
  if (on_) Radio::shared().peerChanged(*this);
}

// A connected device stops advertising, as the brand's devices do.
bool SimPeripheral::isAdvertising() const { return on_ && presence_ == Presence::Advertising && links_ == 0; }

bool SimPeripheral::isSystemConnected() const { return on_ && presence_ == Presence::SystemConnected; }

plat::Json SimPeripheral::advertisementData() const {
  plat::Json data = plat::Json::object();
  if (name_) data[plat::ble::kAdvertisementLocalName] = *name_;
  plat::Json uuids = plat::Json::array();
  if (!services_.empty()) uuids.push_back(services_.front().uuid.UUIDString());
  data[plat::ble::kAdvertisementServiceUUIDs] = uuids;
  data[plat::ble::kAdvertisementIsConnectable] = true;
  return data;
}

void SimPeripheral::linkOpened() {
  ++links_;
  onLinkOpened();
}

void SimPeripheral::linkClosed() {
  if (links_ > 0) --links_;
  if (links_ == 0) subscribed_.clear();
  onLinkClosed();
  // Back to advertising: a central scanning or waiting for it may want it.
  if (links_ == 0 && on_) Radio::shared().peerChanged(*this);
}

bool SimPeripheral::isSubscribed(const UUID& characteristic) const {
  return std::find(subscribed_.begin(), subscribed_.end(), characteristic) != subscribed_.end();
}

std::optional<plat::ble::UUID> SimPeripheral::serviceOf(const UUID& characteristic) const {
  for (const auto& service : services_)
    for (const auto& c : service.characteristics)
      if (c.uuid == characteristic) return service.uuid;
  return std::nullopt;
}

void SimPeripheral::setValue(const UUID& characteristic, Data value) {
  for (auto& [uuid, stored] : values_)
    if (uuid == characteristic) {
      stored = std::move(value);
      return;
    }
  values_.emplace_back(characteristic, std::move(value));
}

bool SimPeripheral::notify(const UUID& characteristic, const Data& data) {
  if (!on_ || !isSubscribed(characteristic)) return false;
  auto service = serviceOf(characteristic);
  if (!service) return false;
  Radio::shared().notify(*this, *service, characteristic, data);
  return true;
}

void SimPeripheral::notifyAfter(double seconds, const UUID& characteristic, Data data) {
  plat::worldQueue().after(seconds, [weak = weak_from_this(), characteristic, data = std::move(data)] {
    if (auto self = weak.lock()) self->notify(characteristic, data);
  });
}

void SimPeripheral::failCharacteristicDiscovery(const UUID& service, std::optional<Error> error) {
  std::erase_if(characteristicErrors_, [&](const auto& entry) { return entry.first == service; });
  if (error) characteristicErrors_.emplace_back(service, std::move(*error));
}

std::optional<plat::ble::Error> SimPeripheral::characteristicDiscoveryError(const UUID& service) {
  for (const auto& [uuid, error] : characteristicErrors_)
    if (uuid == service) return error;
  return std::nullopt;
}

void SimPeripheral::disconnect() {
  if (!on_) return;
  Radio::shared().endLinks(*this, Error::make(plat::ble::ErrorCode::PeripheralDisconnected,
                                              "The specified device has disconnected from us."));
}

void SimPeripheral::disconnectAfter(double seconds) {
  plat::worldQueue().after(seconds, [weak = weak_from_this()] {
    if (auto self = weak.lock()) self->disconnect();
  });
}

void SimPeripheral::restartAsNewPeripheral(double downtime) { reboot(downtime, {}); }

void SimPeripheral::restartWithServices(std::optional<std::string> name, std::vector<plat::ble::GattService> services,
                                        double downtime) {
  reboot(downtime, [&] {
    name_ = std::move(name);
    services_ = std::move(services);
  });
}

void SimPeripheral::reboot(double downtime, const std::function<void()>& whileOff) {
  const bool wasOn = on_ || rebooting_;
  switchOff();
  if (whileOff) whileOff();
  identifier_ = Radio::shared().makeIdentifier();
  subscribed_.clear();
  if (!wasOn) return;
  if (downtime <= 0) {
    switchOn();
    return;
  }
  // Switched on or off meanwhile, or rebooted again: the later command holds.
  rebooting_ = true;
  plat::worldQueue().after(downtime, [weak = weak_from_this(), boot = ++boots_] {
    auto self = weak.lock();
    if (self && self->rebooting_ && self->boots_ == boot) self->switchOn();
  });
}

void SimPeripheral::subscriptionChanged(const UUID& /*service*/, const UUID& characteristic, bool on) {
  const bool subscribed = isSubscribed(characteristic);
  if (on && !subscribed) subscribed_.push_back(characteristic);
  if (!on) std::erase(subscribed_, characteristic);
  onSubscription(characteristic, on);
}

plat::ble::Data SimPeripheral::readValue(const UUID& /*service*/, const UUID& characteristic) {
  for (const auto& [uuid, value] : values_)
    if (uuid == characteristic) return value;
  return {};
}

void SimPeripheral::written(const UUID& service, const UUID& characteristic, const Data& data,
                            plat::ble::WriteType type) {
  const Write write{plat::toSeconds(plat::World::current().clock().now()), service, characteristic, data, type};
  writes_.push_back(write);
  onWrite(write);
}

}  // namespace sim
