#pragma once
// The controls of a system game controller as its profiles offer them: the
// standard gamepad (buttons A B X Y, d-pad, shoulders) and the extended
// gamepad (the same, plus two thumbsticks and two triggers), and the
// controller's pause handler. Each control has one value-changed handler; a
// new handler replaces the old one, also from inside the old one's call. The
// system calls the handlers on the main queue, one turn after the control
// changes; they get the values, not the control, which may be gone by then.
//
// The standard profile is the extended profile's subset: both reach the same
// controls, so a handler installed through either is the control's handler.
// The profile has a handler of its own too, told of every change of any of
// its controls (a direction pad as a whole, not its four buttons), with the
// control, right after that control's own handler and in the same turn.
//
// The simulated system moves the controls with `setValue` / `setPosition`;
// the directional controls report up as positive y.
#include <functional>
#include <memory>

#include "platform/gc/GCController.h"

namespace plat::gc {

class GCExtendedGamepad;

// A control of a profile: a button or a direction pad.
class GCControllerElement {
 public:
  GCControllerElement() = default;
  GCControllerElement(const GCControllerElement&) = delete;
  GCControllerElement& operator=(const GCControllerElement&) = delete;

 protected:
  ~GCControllerElement() = default;
  // Where a change is told after the control's own handler; null for the
  // four buttons of a direction pad, which the profile hears as the pad.
  struct ProfileLink;
  std::shared_ptr<ProfileLink> profile_;
  // The profile's handler of the moment, with this control, unless the
  // profile (and this control with it) is gone by the time the call runs.
  static void tellProfile(const std::shared_ptr<ProfileLink>& link, GCControllerElement& element);

 private:
  friend class GCExtendedGamepad;
};

class GCControllerButtonInput : public GCControllerElement {
 public:
  using ValueChangedHandler = std::function<void(float value, bool pressed)>;
  float value() const { return value_; }
  bool isPressed() const { return pressed_; }
  void setValueChangedHandler(ValueChangedHandler handler) { *handler_ = std::move(handler); }
  // System side: a value 0..1; pressed from 0.5 on. Only a change is reported.
  void setValue(float value);

 private:
  float value_ = 0;
  bool pressed_ = false;
  // Shared with the queued calls, so that they run the handler of the moment.
  std::shared_ptr<ValueChangedHandler> handler_ = std::make_shared<ValueChangedHandler>();
};

class GCControllerDirectionPad : public GCControllerElement {
 public:
  using ValueChangedHandler = std::function<void(float x, float y)>;
  float xAxis() const { return x_; }
  float yAxis() const { return y_; }
  GCControllerButtonInput& up() { return up_; }
  GCControllerButtonInput& down() { return down_; }
  GCControllerButtonInput& left() { return left_; }
  GCControllerButtonInput& right() { return right_; }
  void setValueChangedHandler(ValueChangedHandler handler) { *handler_ = std::move(handler); }
  // System side: x right, y up, each -1..1; the four direction buttons follow.
  void setPosition(float x, float y);

 private:
  float x_ = 0;
  float y_ = 0;
  GCControllerButtonInput up_, down_, left_, right_;
  std::shared_ptr<ValueChangedHandler> handler_ = std::make_shared<ValueChangedHandler>();
};

class GCExtendedGamepad {
 public:
  using ValueChangedHandler = std::function<void(GCExtendedGamepad& profile, GCControllerElement& element)>;

  GCExtendedGamepad();
  ~GCExtendedGamepad();
  GCExtendedGamepad(const GCExtendedGamepad&) = delete;
  GCExtendedGamepad& operator=(const GCExtendedGamepad&) = delete;
  void setValueChangedHandler(ValueChangedHandler handler);

  GCControllerButtonInput buttonA, buttonB, buttonX, buttonY;
  GCControllerDirectionPad dpad;
  GCControllerButtonInput leftShoulder, rightShoulder;
  GCControllerDirectionPad leftThumbstick, rightThumbstick;
  GCControllerButtonInput leftTrigger, rightTrigger;

 private:
  std::shared_ptr<GCControllerElement::ProfileLink> link_;
};
using GCGamepad = GCExtendedGamepad;

// The profiles and pause handler of one controller, kept on it.
class GCGamepadProfiles {
 public:
  using PauseHandler = std::function<void()>;
  static GCGamepadProfiles& of(GCController& controller);

  GCGamepad& gamepad() { return extended_; }
  GCExtendedGamepad& extendedGamepad() { return extended_; }
  void setControllerPausedHandler(PauseHandler handler) { *pause_ = std::move(handler); }
  // System side: the pause button was pressed.
  void pressPause();

 private:
  GCExtendedGamepad extended_;
  std::shared_ptr<PauseHandler> pause_ = std::make_shared<PauseHandler>();
};

}  // namespace plat::gc
