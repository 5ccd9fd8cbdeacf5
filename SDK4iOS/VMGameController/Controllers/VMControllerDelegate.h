#pragma once
// What a controller model tells the controller registry. Every method is
// optional; the models send them without asking.
#include <cstdint>
#include <memory>
#include <string>

#include "SDK4iOS/VMGameController/Events/VMEvent.h"
#include "platform/ble/Gatt.h"

class VMController;

class VMControllerDelegate {
 public:
  virtual ~VMControllerDelegate() = default;
  virtual void VMMouseDPIChange(const std::string& /*dpi*/, const std::shared_ptr<VMController>& /*controller*/) {}
  // Every event of the model, stamped with its uuid.
  virtual void onVMEvent(const std::shared_ptr<VMEvent>& /*event*/) {}
  virtual void onVMDeviceInfoWithController(const std::shared_ptr<VMController>& /*controller*/) {}
  virtual void VMUpdateProgress(float /*progress*/, const std::shared_ptr<VMController>& /*controller*/,
                                std::int64_t /*state*/) {}
  virtual void VMUpdateSuccesse(const std::shared_ptr<VMController>& /*controller*/) {}
  virtual void VMUpdateFail(std::int32_t /*code*/, const std::shared_ptr<VMController>& /*controller*/) {}
  virtual void VMRecvCJZCkeymap(const plat::ble::Data& /*keymap*/) {}
  virtual void VMOnCJZCkeymapSetSuccess() {}
  // No model sends it; the registry passes it on when one does.
  virtual void VMTouchPadModeChange(std::int64_t /*mode*/, const std::shared_ptr<VMController>& /*controller*/) {}
};
