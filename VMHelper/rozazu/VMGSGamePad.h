#pragma once
// The emulated GS gamepad: the library's stand-in for the shared gamepad of
// another maker's SDK that some games carry. The virtual device announces it
// as connected for layouts of the GS-gamepad output mode and as disconnected otherwise,
// through the connection handler the game sets.
//
// PLACEHOLDER: only the connection is built; the buttons, direction pad and
// thumb sticks with `updateKey` / `updateStick`, and the scan calls, come with
// the emulated gamepad itself.
#include <functional>
#include <memory>

#include "platform/runtime/Object.h"

class VMGSGamePad : public plat::Object {
 public:
  // The game's connection handler: YES connected, NO disconnected.
  using ConnectionHandler = std::function<void(bool connected)>;

  VMGSGamePad();
  static std::shared_ptr<VMGSGamePad> sharedGamePad();

  // Both act only once the game has set its handler: without one nothing
  // changes, not even `connected`.
  // When not connected: connected, then the handler hears YES.
  void connectedGamePad_add();
  // When connected: disconnected, then the handler hears NO.
  void disConnectGamePad_add();

  bool connected() const { return connected_; }
  const ConnectionHandler& valueChangedHandler() const { return valueChangedHandler_; }
  void setValueChangedHandler(ConnectionHandler handler) { valueChangedHandler_ = std::move(handler); }

 private:
  bool connected_ = false;
  ConnectionHandler valueChangedHandler_;
};
