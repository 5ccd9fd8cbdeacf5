#pragma once
// The far side of the simulated radio: a device in range, as the radio sees
// it. The simulated devices implement it; the library never sees it, it only
// sees peripherals through a central.
#include <optional>
#include <string>
#include <vector>

#include "platform/ble/Error.h"
#include "platform/ble/Gatt.h"
#include "platform/foundation/Json.h"

namespace plat::ble {

class RadioPeer {
 public:
  virtual ~RadioPeer() = default;

  // Stable for the peer's life; a device that restarts as a new peripheral
  // answers a new one.
  virtual const std::string& identifier() const = 0;
  virtual std::optional<std::string> name() const = 0;
  virtual bool isAdvertising() const = 0;
  // Connected to the operating system (found by retrieval, not by scanning).
  virtual bool isSystemConnected() const = 0;
  virtual int rssi() const = 0;
  virtual Json advertisementData() const = 0;
  virtual std::vector<GattService> services() const = 0;

  // A central's link. An error refuses the connection.
  virtual std::optional<Error> acceptConnection() { return std::nullopt; }
  virtual void linkOpened() {}
  virtual void linkClosed() {}

  // Discovery answers; an error fails that discovery.
  virtual std::optional<Error> serviceDiscoveryError() { return std::nullopt; }
  virtual std::optional<Error> characteristicDiscoveryError(const UUID& /*service*/) { return std::nullopt; }

  virtual void subscriptionChanged(const UUID& /*service*/, const UUID& /*characteristic*/, bool /*on*/) {}
  virtual Data readValue(const UUID& /*service*/, const UUID& /*characteristic*/) { return {}; }
  virtual void written(const UUID& /*service*/, const UUID& /*characteristic*/, const Data& /*data*/,
                       WriteType /*type*/) {}
};

}  // namespace plat::ble
