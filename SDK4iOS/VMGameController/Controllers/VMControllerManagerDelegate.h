#pragma once
// What the registry tells the SDK facade: the models' callbacks passed on
// unchanged, and each model that was listed or unlisted, with its controller
// info dictionary ("controllerName", "deviceId", "brand", "connectType").
// Every method is optional.
#include <cstdint>
#include <memory>
#include <string>

#include "SDK4iOS/VMGameController/Events/VMEvent.h"
#include "platform/ble/Gatt.h"
#include "platform/foundation/Json.h"

class VMController;

class VMControllerManagerDelegate {
 public:
  virtual ~VMControllerManagerDelegate() = default;
  virtual void VMMouseDPIChange(const std::string& /*dpi*/, const std::shared_ptr<VMController>& /*controller*/) {}
  virtual void onVMEvent(const std::shared_ptr<VMEvent>& /*event*/) {}
  virtual void onVMDeviceInfoWithController(const std::shared_ptr<VMController>& /*controller*/) {}
  virtual void VMTouchPadModeChange(std::int64_t /*mode*/, const std::shared_ptr<VMController>& /*controller*/) {}
  virtual void VMControllerDidCreated(const plat::Json& /*info*/) {}
  virtual void VMControllerDidRemoved(const plat::Json& /*info*/) {}
  virtual void VMUpdateProgress(float /*progress*/, const std::shared_ptr<VMController>& /*controller*/,
                                std::int64_t /*state*/) {}
  virtual void VMUpdateSuccesse(const std::shared_ptr<VMController>& /*controller*/) {}
  virtual void VMUpdateFail(std::int32_t /*code*/, const std::shared_ptr<VMController>& /*controller*/) {}
  virtual void VMRecvCJZCkeymap(const plat::ble::Data& /*keymap*/) {}
  virtual void VMOnCJZCkeymapSetSuccess() {}
};
