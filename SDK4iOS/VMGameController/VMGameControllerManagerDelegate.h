#pragma once
// What the device SDK tells its user (the library's root object), always on
// the main queue: every event of any connected controller, each controller
// that was connected or removed (its controller info dictionary with
// "controllerName", "deviceId", "brand" and "connectType"), device
// information, firmware updates and key maps. Every method is optional: the
// defaults drop the call.
#include <cstdint>
#include <memory>
#include <string>

#include "SDK4iOS/VMGameController/Events/VMEvent.h"
#include "platform/ble/Gatt.h"
#include "platform/foundation/Json.h"

class VMController;

class VMGameControllerManagerDelegate {
 public:
  virtual ~VMGameControllerManagerDelegate() = default;
  virtual void onVMEvent(const std::shared_ptr<VMEvent>& event) { (void)event; }
  // A brand controller's device information arrived; `connectedControllerInfo`
  // shows it from now on.
  virtual void onVMDeviceInfoWithdeviceId(const std::string& deviceId) { (void)deviceId; }
  virtual void didControllerConnected(const plat::Json& info) { (void)info; }
  virtual void didControllerDisconnected(const plat::Json& info) { (void)info; }
  // Progress 0..1; state 0 for the vendor block update, the update step for
  // the TI image push.
  virtual void updateProgress(float progress, const std::string& deviceId, std::int64_t state) {
    (void)progress;
    (void)deviceId;
    (void)state;
  }
  virtual void updateSuccesse(const std::string& deviceId) { (void)deviceId; }
  // Code 0: the controller went during a TI image push; 1: empty device
  // information after a push. The model itself, not its deviceId.
  virtual void updateFail(std::int32_t code, const std::shared_ptr<VMController>& controller) {
    (void)code;
    (void)controller;
  }
  virtual void onCJZCKeymap(const plat::ble::Data& keymap) { (void)keymap; }
  virtual void onCJZCkeymapSetSuccess() {}
};
