#pragma once
// The touchpad of a touchpad gamepad ("touchpadConfig" mode "normal"), as a
// mouse pointer or as a virtual joystick, switched by each release of
// `modeSwitchKey`.
//
// Pointer mode (the start): the action's own cursor follows the pad's
// movement, and `mouseClickKey` touches the screen at the cursor while held.
// Joystick mode: a point off the centre puts a finger down at the stick's
// centre, which is walked every 0.016 s to r × the pad's point from there; a
// pad at rest lifts it, and so does leaving the mode.
// The stick's slow and run keys (hold and lock each; no auto run) scale the
// stick's reach as they do the movement stick's.
// The action never holds more than one finger of each kind, and a release
// ends both and takes the cursor away.
#include <cstdint>
#include <memory>

#include "VMHelper/actions/sticks/VMJoystickTouchAction.h"

class VMLayoutEntry;
class VMMouseIcon;

class VMTouchpadNormalAction : public VMJoystickTouchAction {
 public:
  VMTouchpadNormalAction();
  ~VMTouchpadNormalAction() override;

  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

  void makeActive() override;
  void processEvent(const std::shared_ptr<VMEvent>& event) override;
  // The tick; the timer's selector.
  void runTouch();
  void enterSpecialMode();
  void enterNormalMode();
  // Steps of 0, 5, 15, 30, 50, 50, ...
  std::int64_t getCurrentSpeed() override;

  float mouse_v() const { return mouse_v_; }
  void setMouse_v(float value) { mouse_v_ = value; }
  std::int64_t modeSwitchKey() const { return modeSwitchKey_; }
  void setModeSwitchKey(std::int64_t id) { modeSwitchKey_ = id; }
  std::int64_t mouseClickKey() const { return mouseClickKey_; }
  void setMouseClickKey(std::int64_t id) { mouseClickKey_ = id; }

  bool isSpecialMode() const { return isSpecialMode_; }
  bool isNormalMouseDown() const { return isNormalMouseDown_; }
  const std::shared_ptr<VMMouseIcon>& mouseIcon() const { return mouseIcon_; }

  // The pad's points run from -1 to 1; a pointer step is the difference of
  // two points times this.
  static constexpr float kPointerScale = 100;
  // The factors of a layout that names slow or run keys but no factor: a
  // new touchpad item's.
  static constexpr float kDefaultSlowFactor = 0.1f;
  static constexpr float kDefaultRunFactor = 1.0f;

 protected:
  void onReleseSelf() override;
  void tick() override { runTouch(); }
  plat::TouchPhase teardownPhase() const override { return plat::TouchPhase::Cancelled; }
  Steps sausageSteps() const override;
  void describeProperties(Description& out) const override;

 private:
  // The slow and run keys and factors; absent ones are none.
  void readSlowAndRunKeys(const plat::Json& parameters);
  void pointerEvent(const VMEvent& event);
  void clickKey(bool pressed);
  void liftClick();

  float mouse_v_ = 0;
  std::int64_t modeSwitchKey_ = -1;
  // The mode switches on the key's release, and only on one whose press this
  // action saw: Start is also half of the pad's editor keys, and held while
  // they close the editor, its release would reach the new layout alone.
  bool modeKeyPressed_ = false;
  std::int64_t mouseClickKey_ = -1;

  float x_current_ = 0;
  float y_current_ = 0;
  bool isSpecialMode_ = false;
  bool isNormalMouseDown_ = false;
  // The click key's touch, apart from the joystick's finger.
  std::shared_ptr<plat::Touch> clickTouch_;
  plat::Point clickPoint_;
  std::shared_ptr<VMMouseIcon> mouseIcon_;
};
