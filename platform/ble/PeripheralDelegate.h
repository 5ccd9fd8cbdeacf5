#pragma once
// Answers of a peripheral, all delivered on the main queue. Every method is
// optional.
#include <memory>
#include <optional>

#include "platform/ble/Error.h"

namespace plat::ble {

class Peripheral;
class Service;
class Characteristic;

class PeripheralDelegate {
 public:
  virtual ~PeripheralDelegate() = default;
  virtual void didDiscoverServices(const std::shared_ptr<Peripheral>&, const std::optional<Error>&) {}
  virtual void didDiscoverCharacteristicsForService(const std::shared_ptr<Peripheral>&, const std::shared_ptr<Service>&,
                                                    const std::optional<Error>&) {}
  // A value read, or notified by the peer.
  virtual void didUpdateValueForCharacteristic(const std::shared_ptr<Peripheral>&,
                                               const std::shared_ptr<Characteristic>&, const std::optional<Error>&) {}
  // Only writes with response are answered.
  virtual void didWriteValueForCharacteristic(const std::shared_ptr<Peripheral>&,
                                              const std::shared_ptr<Characteristic>&, const std::optional<Error>&) {}
  virtual void didUpdateNotificationStateForCharacteristic(const std::shared_ptr<Peripheral>&,
                                                           const std::shared_ptr<Characteristic>&,
                                                           const std::optional<Error>&) {}
  virtual void didReadRSSI(const std::shared_ptr<Peripheral>&, int /*rssi*/, const std::optional<Error>&) {}
};

}  // namespace plat::ble
