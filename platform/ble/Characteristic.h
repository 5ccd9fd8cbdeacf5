#pragma once
// A characteristic of a discovered service, as the central sees it: its UUID,
// property bits, last value and whether notifications are on.
#include <cstdint>
#include <memory>

#include "platform/ble/Gatt.h"

namespace plat::ble {

class Service;

class Characteristic {
 public:
  Characteristic(UUID uuid, std::uint8_t properties, std::weak_ptr<Service> service)
      : uuid_(uuid), properties_(properties), service_(std::move(service)) {}

  const UUID& uuid() const { return uuid_; }
  std::uint8_t properties() const { return properties_; }
  // The last value read or notified; empty until then.
  const Data& value() const { return value_; }
  bool isNotifying() const { return notifying_; }
  std::shared_ptr<Service> service() const { return service_.lock(); }

 private:
  friend class Peripheral;
  UUID uuid_;
  std::uint8_t properties_;
  std::weak_ptr<Service> service_;
  Data value_;
  bool notifying_ = false;
};

}  // namespace plat::ble
