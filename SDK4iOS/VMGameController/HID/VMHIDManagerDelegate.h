#pragma once
// What the system Bluetooth watcher tells the SDK facade. Every method is
// optional. Devices are {"name", "address"} (the brand's pads) or {"name",
// "address", "brand"} (other makers' pads, brand as in the new-gamepad list).
#include <string>

#include "platform/foundation/Json.h"

class VMHIDManagerDelegate {
 public:
  virtual ~VMHIDManagerDelegate() = default;
  // The brand's pads connected when the framework reports an availability change.
  virtual void hidManagerDidAvailabilityChanged(const plat::Json& /*devices*/) {}
  virtual void hidManagerDidConnectVMDeviceSuccess(const plat::Json& /*device*/) {}
  virtual void hidManagerDidDisconnectVMDeviceSuccess(const plat::Json& /*device*/) {}
  virtual void hidManagerDidConnectionStatusChanged(const std::string& /*text*/) {}
  virtual void hidManagerDidConnectNGDeviceSuccess(const plat::Json& /*device*/) {}
  virtual void hidManagerDidDisconnectNGDeviceSuccess(const plat::Json& /*device*/) {}
};

// What the registry offers the watcher: a keyboard-channel model for another
// maker's pad found already connected ({"name", "address", "brand"}).
class VMHIDControllerRegistry {
 public:
  virtual ~VMHIDControllerRegistry() = default;
  virtual void createNGHidController(const plat::Json& device) = 0;
};
