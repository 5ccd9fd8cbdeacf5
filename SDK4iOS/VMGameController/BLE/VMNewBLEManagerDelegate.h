#pragma once
// What the BLE central tells its owner (the SDK facade), all on the main queue.
// didBLEManagerEnable is required; the others have empty defaults.
#include <memory>
#include <optional>
#include <string>

#include "platform/ble/Error.h"
#include "platform/ble/Gatt.h"

class VMNewBLEDevice;

class VMNewBLEManagerDelegate {
 public:
  virtual ~VMNewBLEManagerDelegate() = default;
  // The platform central reports powered on.
  virtual void didBLEManagerEnable() = 0;
  // A recognised device advertised, or the system-connected search found one;
  // for every advertisement and every pass.
  virtual void didDiscoverDevicesUpdate(const std::shared_ptr<VMNewBLEDevice>& /*device*/) {}
  // The device became ready (VMBLEDeviceState::Ready).
  virtual void didConnectDevcieWithAllSteps(const std::shared_ptr<VMNewBLEDevice>& /*device*/) {}
  // The device may be null when the central holds no record of the peripheral.
  virtual void didFailToConnectDevice(const std::shared_ptr<VMNewBLEDevice>& /*device*/,
                                      const std::optional<plat::ble::Error>& /*error*/) {}
  virtual void didDisconnectDevice(const std::shared_ptr<VMNewBLEDevice>& /*device*/,
                                   const std::optional<plat::ble::Error>& /*error*/) {}
  // A value arrived by notification or by read; the UUID in lower case ("ff01",
  // a 128-bit UUID in its 36-character form).
  virtual void didReceiveData(const plat::ble::Data& /*data*/, const std::string& /*characteristicUUID*/,
                              const std::shared_ptr<VMNewBLEDevice>& /*device*/) {}
};
