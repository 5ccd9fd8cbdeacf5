#include "platform/ble/Peripheral.h"

#include <algorithm>

#include "platform/ble/Radio.h"
#include "platform/ble/RadioPeer.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Format.h"

namespace plat::ble {

namespace {
const char* stateText(PeripheralState state) {
  switch (state) {
    case PeripheralState::Disconnected:
      return "disconnected";
    case PeripheralState::Connecting:
      return "connecting";
    case PeripheralState::Connected:
      return "connected";
    case PeripheralState::Disconnecting:
      return "disconnecting";
  }
  return "disconnected";
}

bool wanted(const std::optional<std::vector<UUID>>& filter, const UUID& uuid) {
  return !filter || std::find(filter->begin(), filter->end(), uuid) != filter->end();
}

Error notPermitted(const char* what) { return Error::make(ErrorCode::NotPermitted, what); }
}  // namespace

Peripheral::Peripheral(std::string identifier, std::optional<std::string> name)
    : identifier_(std::move(identifier)), name_(std::move(name)) {}

std::shared_ptr<RadioPeer> Peripheral::peer() const { return Radio::shared().peer(identifier_); }

bool Peripheral::owns(const std::shared_ptr<Characteristic>& characteristic) const {
  if (!characteristic) return false;
  auto service = characteristic->service();
  return service && service->peripheral().get() == this;
}

void Peripheral::later(std::function<void(Peripheral&, RadioPeer&)> step) {
  if (state_ != PeripheralState::Connected) return;
  mainQueue().after(Radio::shared().latency(), [weak = weak_from_this(), link = link_, step = std::move(step)] {
    auto self = weak.lock();
    if (!self || self->link_ != link || self->state_ != PeripheralState::Connected) return;
    auto peer = self->peer();
    if (!peer) return;  // out of range; the link ends through the radio
    step(*self, *peer);
  });
}

void Peripheral::endLink() {
  state_ = PeripheralState::Disconnected;
  ++link_;
  notified_.clear();
  for (auto& service : services_)
    for (auto& characteristic : service->characteristics_) characteristic->notifying_ = false;
}

void Peripheral::discoverServices(std::optional<std::vector<UUID>> filter) {
  later([filter = std::move(filter)](Peripheral& self, RadioPeer& peer) {
    auto me = self.shared_from_this();
    if (auto error = peer.serviceDiscoveryError()) {
      if (auto d = self.delegate()) d->didDiscoverServices(me, error);
      return;
    }
    for (const GattService& offered : peer.services()) {
      if (!wanted(filter, offered.uuid)) continue;
      const bool known = std::any_of(self.services_.begin(), self.services_.end(),
                                     [&](const auto& s) { return s->uuid() == offered.uuid; });
      if (!known) self.services_.push_back(std::make_shared<Service>(offered.uuid, self.weak_from_this()));
    }
    if (auto d = self.delegate()) d->didDiscoverServices(me, std::nullopt);
  });
}

void Peripheral::discoverCharacteristics(std::optional<std::vector<UUID>> filter,
                                         const std::shared_ptr<Service>& service) {
  if (!service || service->peripheral().get() != this) return;
  later([filter = std::move(filter), service](Peripheral& self, RadioPeer& peer) {
    auto me = self.shared_from_this();
    if (auto error = peer.characteristicDiscoveryError(service->uuid())) {
      if (auto d = self.delegate()) d->didDiscoverCharacteristicsForService(me, service, error);
      return;
    }
    for (const GattService& offered : peer.services()) {
      if (offered.uuid != service->uuid()) continue;
      for (const GattCharacteristic& c : offered.characteristics) {
        if (!wanted(filter, c.uuid)) continue;
        auto& list = service->characteristics_;
        const bool known = std::any_of(list.begin(), list.end(), [&](const auto& k) { return k->uuid() == c.uuid; });
        if (!known) list.push_back(std::make_shared<Characteristic>(c.uuid, c.properties, service));
      }
      break;
    }
    if (auto d = self.delegate()) d->didDiscoverCharacteristicsForService(me, service, std::nullopt);
  });
}

void Peripheral::setNotifyValue(bool enabled, const std::shared_ptr<Characteristic>& characteristic) {
  if (!owns(characteristic)) return;
  later([enabled, characteristic](Peripheral& self, RadioPeer& peer) {
    std::optional<Error> error;
    if (characteristic->properties() & (kPropertyNotify | kPropertyIndicate)) {
      characteristic->notifying_ = enabled;
      peer.subscriptionChanged(characteristic->service()->uuid(), characteristic->uuid(), enabled);
    } else {
      error = notPermitted("The characteristic does not notify.");
    }
    if (auto d = self.delegate())
      d->didUpdateNotificationStateForCharacteristic(self.shared_from_this(), characteristic, error);
  });
}

void Peripheral::readValue(const std::shared_ptr<Characteristic>& characteristic) {
  if (!owns(characteristic)) return;
  later([characteristic](Peripheral& self, RadioPeer& peer) {
    std::optional<Error> error;
    if (characteristic->properties() & kPropertyRead)
      characteristic->value_ = peer.readValue(characteristic->service()->uuid(), characteristic->uuid());
    else
      error = notPermitted("Reading is not permitted.");
    if (auto d = self.delegate()) d->didUpdateValueForCharacteristic(self.shared_from_this(), characteristic, error);
  });
}

void Peripheral::writeValue(const Data& data, const std::shared_ptr<Characteristic>& characteristic, WriteType type) {
  if (!owns(characteristic)) return;
  if (type == WriteType::WithoutResponse) {
    if (!(characteristic->properties() & kPropertyWriteWithoutResponse)) return;
    later([data, characteristic](Peripheral&, RadioPeer& peer) {
      peer.written(characteristic->service()->uuid(), characteristic->uuid(), data, WriteType::WithoutResponse);
    });
    return;
  }
  later([data, characteristic](Peripheral& self, RadioPeer& peer) {
    std::optional<Error> error;
    if (characteristic->properties() & kPropertyWrite)
      peer.written(characteristic->service()->uuid(), characteristic->uuid(), data, WriteType::WithResponse);
    else
      error = notPermitted("Writing is not permitted.");
    if (auto d = self.delegate()) d->didWriteValueForCharacteristic(self.shared_from_this(), characteristic, error);
  });
}

void Peripheral::readRSSI() {
  later([](Peripheral& self, RadioPeer& peer) {
    self.rssi_ = peer.rssi();
    if (auto d = self.delegate()) d->didReadRSSI(self.shared_from_this(), *self.rssi_, std::nullopt);
  });
}

void Peripheral::receiveNotification(const UUID& service, const UUID& characteristic, const Data& data, double latency,
                                     std::uint64_t rangeStamp) {
  for (const auto& s : services_) {
    if (s->uuid() != service) continue;
    for (const auto& c : s->characteristics()) {
      if (c->uuid() != characteristic || !c->isNotifying()) continue;
      if (state_ != PeripheralState::Connected) return;
      // As `later`, with the value kept here rather than in the block.
      const std::uint64_t ticket = notified_.push(c, data);
      mainQueue().after(latency, [weak = weak_from_this(), link = link_, ticket, rangeStamp] {
        auto self = weak.lock();
        if (!self || self->link_ != link || self->state_ != PeripheralState::Connected) return;
        // Out of range: the link ends through the radio. No device came or
        // went since this one notified from within range: it is still there.
        if (rangeStamp != Radio::rangeChanges() && !Radio::shared().inRange(self->identifier_)) return;
        self->deliverNotification(ticket, self);
      });
      return;
    }
  }
}

void Peripheral::deliverNotification(std::uint64_t ticket, const std::shared_ptr<Peripheral>& self) {
  notified_.take(ticket, [&](const std::shared_ptr<Characteristic>& c, Data& bytes) {
    if (!c->isNotifying()) return;
    // The characteristic's last value becomes the buffer of the next one.
    c->value_.swap(bytes);
    if (auto d = delegate()) d->didUpdateValueForCharacteristic(self, c, std::nullopt);
  });
}

std::string Peripheral::description() const {
  return plat::format("<Peripheral: identifier = %@, name = %@, state = %@>",
                      {identifier_, name_ ? FormatArg(*name_) : FormatArg(Json()), stateText(state_)});
}

}  // namespace plat::ble
