#pragma once
// The driver of the emulated MFi controller: it connects the controller when
// a layout of the MFi output mode is applied and disconnects it for the other modes,
// announcing each change under the emulated controller's own notification
// names (the game-controller hooks deliver them under the system's names).
//
// PLACEHOLDER: only the connection switch is built; `updateKey` and
// `updateStick` (the native-mode actions' input) come with the emulated
// controller's elements.
#include <memory>

#include "VMHelper/emulation/VMGCController.h"
#include "platform/runtime/Object.h"

class MFIGameController : public plat::Object {
 public:
  static constexpr const char* kDidConnectNotification = "VM_GCControllerDidConnectNotification";
  static constexpr const char* kDidDisconnectNotification = "VM_GCControllerDidDisconnectNotification";

  MFIGameController();
  static std::shared_ptr<MFIGameController> sharedInstance();

  // Creates the controller when none is in the list and announces it.
  void makeGCControllerConnect();
  // Removes the controller when one is in the list and announces it; the
  // driver goes on holding it.
  void makeGCControllerDisconnect();

  // The controller created last; null before the first connection.
  std::shared_ptr<VMGCController> controller() const { return controller_; }

 private:
  std::shared_ptr<VMGCController> controller_;
};
