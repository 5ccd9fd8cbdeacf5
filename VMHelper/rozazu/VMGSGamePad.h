#pragma once
// The emulated GS gamepad: the library's stand-in for the shared gamepad of
// another maker's SDK that some games carry (the GS-gamepad hook makes the
// SDK's `sharedGamePad` answer it). The virtual device announces it as
// connected for layouts of the GS-gamepad output mode and as disconnected
// otherwise, through the connection handler the game sets; the native-mode
// actions drive its buttons and thumb sticks, as it is their GS output from
// its first use on.
//
// Its element objects never change, so the handlers a game sets stay in
// force across connections.
#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "VMHelper/actions/VMAction.h"
#include "platform/foundation/Timer.h"
#include "platform/runtime/Object.h"

class VMGSGamePadElement : public plat::Object {
 protected:
  explicit VMGSGamePadElement(std::string_view className) : plat::Object(className) {}
};

class VMGSGamePadButton : public VMGSGamePadElement {
 public:
  using Handler = std::function<void(VMGSGamePadButton& button, float value, bool pressed)>;

  VMGSGamePadButton() : VMGSGamePadElement("VMGSGamePadButton") {}

  float value() const { return value_; }
  // Stored without calling anything; no part of the library changes it.
  void setValue(float value) { value_ = value; }
  bool isPressed() const { return pressed_; }
  // A different state is stored and the game hears it; the same changes nothing.
  void setPressed(bool pressed);
  const Handler& pressedChangedHandler() const { return pressedChangedHandler_; }
  void setPressedChangedHandler(Handler handler) { pressedChangedHandler_ = std::move(handler); }

 private:
  float value_ = 0;
  bool pressed_ = false;
  Handler pressedChangedHandler_;
};

class VMGSGamePadAxisInput : public VMGSGamePadElement {
 public:
  using Handler = std::function<void(VMGSGamePadAxisInput& axis, float value)>;

  VMGSGamePadAxisInput() : VMGSGamePadElement("VMGSGamePadAxisInput") {}

  float value() const { return value_; }
  void setValue(float value);
  const Handler& valueChangedHandler() const { return valueChangedHandler_; }
  void setValueChangedHandler(Handler handler) { valueChangedHandler_ = std::move(handler); }

 private:
  float value_ = 0;
  Handler valueChangedHandler_;
};

// Four buttons and two axes, independent of each other; a change of either
// axis reaches the pad's handler with both current values.
class VMGSGamePadDirectionPad : public VMGSGamePadElement,
                                public std::enable_shared_from_this<VMGSGamePadDirectionPad> {
 public:
  using Handler = std::function<void(VMGSGamePadDirectionPad& pad, float x, float y)>;

  VMGSGamePadDirectionPad();
  static std::shared_ptr<VMGSGamePadDirectionPad> create();

  const std::shared_ptr<VMGSGamePadButton>& up() const { return up_; }
  const std::shared_ptr<VMGSGamePadButton>& down() const { return down_; }
  const std::shared_ptr<VMGSGamePadButton>& left() const { return left_; }
  const std::shared_ptr<VMGSGamePadButton>& right() const { return right_; }
  const std::shared_ptr<VMGSGamePadAxisInput>& xAxis() const { return xAxis_; }
  const std::shared_ptr<VMGSGamePadAxisInput>& yAxis() const { return yAxis_; }
  const Handler& valueChangedHandler() const { return valueChangedHandler_; }
  void setValueChangedHandler(Handler handler) { valueChangedHandler_ = std::move(handler); }

 private:
  void axisChanged(float x, float y);

  std::shared_ptr<VMGSGamePadButton> up_, down_, left_, right_;
  std::shared_ptr<VMGSGamePadAxisInput> xAxis_, yAxis_;
  Handler valueChangedHandler_;
};

class VMGSGamePad : public plat::Object, public VMAction::ControllerOutput {
 public:
  // The game's connection handler: YES connected, NO disconnected.
  using ConnectionHandler = std::function<void(bool connected)>;
  using Button = std::shared_ptr<VMGSGamePadButton>;
  using Pad = std::shared_ptr<VMGSGamePadDirectionPad>;

  VMGSGamePad();
  static std::shared_ptr<VMGSGamePad> sharedGamePad();

  // The connection calls act only once the game has set its handler:
  // without one nothing changes, not even `connected`.
  // When not connected: connected, then the handler hears YES.
  void connectedGamePad_add();
  // When connected: disconnected, then the handler hears NO.
  void disConnectGamePad_add();
  // The SDK's own calls, which tell the handler first.
  void scanAndConnectGamePad();
  void stopScanGamePad();
  void disConnectGamePad() { disConnectGamePad_add(); }
  void vibrateWithSides(std::int32_t sides) { (void)sides; }

  // An action id's buttons pressed or released: 0..3 A B X Y, 4..7 the d-pad's
  // up down left right, 8 L1, 9 L2, 10 L3, 11 R1, 12 R2, 13 R3, 14 Select,
  // 15 Start, 16 Home, 17 up with L2, 18 up with A; others nothing. Each
  // press is one more key holding the id's buttons and each release one
  // fewer: a button goes up with the last of them, whichever ids they came
  // by (the pairs share buttons with single ids the player may give keys of
  // their own, and one id may have several keys). A release of an id that
  // no key holds changes nothing.
  void updateKey(std::int64_t actionId, bool pressed) override;
  // Stick 0 the left thumb stick, 1 the right one: x, then y, as they come.
  void updateStick(std::int64_t stickId, float x, float y) override;
  // The SDK's second numbering of the buttons; 8 taps up (released 0.02 s
  // later) whatever `pressed` says.
  void btnEventHandlerKeyId(std::int64_t keyNumber, bool pressed);
  static constexpr double kTapSeconds = 0.02;

  bool connected() const { return connected_; }
  const ConnectionHandler& valueChangedHandler() const { return valueChangedHandler_; }
  void setValueChangedHandler(ConnectionHandler handler) { valueChangedHandler_ = std::move(handler); }
  // Kept and answered only.
  const std::any& compositeButtonChangeHandler() const { return compositeButtonChangeHandler_; }
  void setCompositeButtonChangeHandler(std::any handler) { compositeButtonChangeHandler_ = std::move(handler); }
  const std::any& verChangedHandler() const { return verChangedHandler_; }
  void setVerChangedHandler(std::any handler) { verChangedHandler_ = std::move(handler); }
  bool enableAboutConnect() const { return enableAboutConnect_; }
  void setEnableAboutConnect(bool enable) { enableAboutConnect_ = enable; }
  const std::shared_ptr<plat::Timer>& setupTimer() const { return setupTimer_; }
  void setSetupTimer(std::shared_ptr<plat::Timer> timer) { setupTimer_ = std::move(timer); }

  const Button& buttonA() const { return buttonA_; }
  const Button& buttonB() const { return buttonB_; }
  const Button& buttonX() const { return buttonX_; }
  const Button& buttonY() const { return buttonY_; }
  const Button& buttonL1() const { return buttonL1_; }
  const Button& buttonR1() const { return buttonR1_; }
  const Button& buttonL2() const { return buttonL2_; }
  const Button& buttonR2() const { return buttonR2_; }
  const Button& buttonL3() const { return buttonL3_; }
  const Button& buttonR3() const { return buttonR3_; }
  const Button& buttonSelect() const { return buttonSelect_; }
  const Button& buttonStart() const { return buttonStart_; }
  const Button& buttonHome() const { return buttonHome_; }
  const Pad& dpad() const { return dpad_; }
  const Pad& leftThumbStick() const { return leftThumbStick_; }
  const Pad& rightThumbStick() const { return rightThumbStick_; }

 private:
  void tell(bool isConnected);

  bool connected_ = false;
  ConnectionHandler valueChangedHandler_;
  std::any compositeButtonChangeHandler_;
  std::any verChangedHandler_;
  bool enableAboutConnect_ = false;
  std::shared_ptr<plat::Timer> setupTimer_;
  Button buttonA_, buttonB_, buttonX_, buttonY_, buttonL1_, buttonR1_, buttonL2_, buttonR2_, buttonL3_, buttonR3_,
      buttonSelect_, buttonStart_, buttonHome_;
  Pad dpad_, leftThumbStick_, rightThumbStick_;
  // The buttons by the single action id that presses each alone (0..16).
  static constexpr std::size_t kButtonCount = 17;
  std::array<VMGSGamePadButton*, kButtonCount> buttons_{};
  // How many keys hold each of them, by whatever action id.
  std::array<std::uint32_t, kButtonCount> buttonHolders_{};
  // The buttons of each action id of `updateKey`, as indexes of `buttons_`
  // in the order the game hears them; -1 ends a single button's list.
  static constexpr std::int64_t kKeyActionCount = 19;
  std::array<std::array<std::int8_t, 2>, kKeyActionCount> keyButtons_{};
  // How many keys hold each action id: a release of an id that none holds
  // lets go of nothing that another id holds.
  std::array<std::uint32_t, kKeyActionCount> actionHolders_{};
};
