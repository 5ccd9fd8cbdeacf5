#pragma once
// A discovered service of a peripheral and the characteristics found in it.
#include <memory>
#include <vector>

#include "platform/ble/Characteristic.h"

namespace plat::ble {

class Peripheral;

class Service {
 public:
  Service(UUID uuid, std::weak_ptr<Peripheral> peripheral) : uuid_(uuid), peripheral_(std::move(peripheral)) {}

  const UUID& uuid() const { return uuid_; }
  bool isPrimary() const { return true; }
  // Empty until the characteristics of this service have been discovered.
  const std::vector<std::shared_ptr<Characteristic>>& characteristics() const { return characteristics_; }
  std::shared_ptr<Peripheral> peripheral() const { return peripheral_.lock(); }

 private:
  friend class Peripheral;
  UUID uuid_;
  std::weak_ptr<Peripheral> peripheral_;
  std::vector<std::shared_ptr<Characteristic>> characteristics_;
};

}  // namespace plat::ble
