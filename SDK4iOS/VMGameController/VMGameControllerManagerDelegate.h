#pragma once
// What the device SDK tells its user (the library's root object), on the main
// queue: every change of a key, stick, mouse, wheel or touchpad of any
// connected controller, and each controller that was connected or removed,
// with its controller info dictionary ("controllerName", "connectType",
// "deviceId", "brand", ...). Every method is optional.
#include <memory>

#include "SDK4iOS/VMGameController/Events/VMEvent.h"
#include "platform/foundation/Json.h"

class VMGameControllerManagerDelegate {
 public:
  virtual ~VMGameControllerManagerDelegate() = default;
  virtual void onVMEvent(const std::shared_ptr<VMEvent>& event) { (void)event; }
  virtual void didControllerConnected(const plat::Json& info) { (void)info; }
  virtual void didControllerDisconnected(const plat::Json& info) { (void)info; }
};
