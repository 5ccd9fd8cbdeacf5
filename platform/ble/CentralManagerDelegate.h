#pragma once
// Answers of the central, all delivered on the main queue.
#include <memory>
#include <optional>

#include "platform/ble/Error.h"
#include "platform/foundation/Json.h"

namespace plat::ble {

class CentralManager;
class Peripheral;

class CentralManagerDelegate {
 public:
  virtual ~CentralManagerDelegate() = default;
  // Required: a central is of no use before it knows whether it is powered on.
  virtual void centralManagerDidUpdateState(CentralManager& central) = 0;
  // One call per advertisement received while scanning.
  virtual void didDiscoverPeripheral(CentralManager&, const std::shared_ptr<Peripheral>&,
                                     const Json& /*advertisementData*/, int /*rssi*/) {}
  virtual void didConnectPeripheral(CentralManager&, const std::shared_ptr<Peripheral>&) {}
  virtual void didFailToConnectPeripheral(CentralManager&, const std::shared_ptr<Peripheral>&,
                                          const std::optional<Error>&) {}
  // No error when this central cancelled the connection itself.
  virtual void didDisconnectPeripheral(CentralManager&, const std::shared_ptr<Peripheral>&,
                                       const std::optional<Error>&) {}
};

}  // namespace plat::ble
