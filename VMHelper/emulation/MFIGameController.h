#pragma once
// The driver of the emulated MFi controller: it connects the controller when
// a layout of the MFi output mode is applied and disconnects it for the other
// modes, announcing each change under the emulated controller's own
// notification names (the game-controller hooks deliver them under the
// system's names), and it turns the native-mode actions' keys and sticks into
// element values. It is the actions' MFi output from its first use on.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "VMHelper/actions/VMAction.h"
#include "VMHelper/emulation/VMGCController.h"
#include "platform/runtime/Object.h"

class MFIGameController : public plat::Object, public VMAction::ControllerOutput {
 public:
  static constexpr const char* kDidConnectNotification = "VM_GCControllerDidConnectNotification";
  static constexpr const char* kDidDisconnectNotification = "VM_GCControllerDidDisconnectNotification";

  MFIGameController();
  static std::shared_ptr<MFIGameController> sharedInstance();

  // Creates the controller when none is in the list and announces it.
  void makeGCControllerConnect();
  // Removes the controller when one is in the list and announces it; the
  // driver goes on holding it, but keys and sticks no longer reach it.
  void makeGCControllerDisconnect();

  // An action id's button set to 1.0 pressed, 0.0 released: 0..3 A B X Y,
  // 4..7 the d-pad's up down left right, 8 left shoulder, 9 left trigger,
  // 10 right shoulder, 11 right trigger, 12 pause (on each press); others
  // nothing. Each press is one more key holding the button and each release
  // one fewer: the button goes up with the last of them (the player may give
  // one button several keys); a release while no key holds it changes
  // nothing.
  void updateKey(std::int64_t actionId, bool pressed) override;
  // Stick 0 the left thumbstick, 1 the right one, at (x, -y): the device's y
  // grows downwards, the framework's upwards. Both reach the controller only
  // while it is connected (the d-pad keys are remembered all the same).
  void updateStick(std::int64_t stickId, float x, float y) override;

  // The controller created last; null before the first connection.
  std::shared_ptr<VMGCController> controller() const { return controller_; }

 private:
  void updateDpad();
  // The held controller while the game can find it, else null.
  std::shared_ptr<VMGCController> connectedController() const;
  bool isHeld(std::int64_t actionId) const { return holders_[static_cast<std::size_t>(actionId)] != 0; }

  std::shared_ptr<VMGCController> controller_;
  // How many keys hold each action id below the pause (its buttons and the
  // d-pad's four flags), kept across connections as the flags are.
  static constexpr std::size_t kHeldActionCount = 12;
  std::array<std::uint32_t, kHeldActionCount> holders_{};
};
