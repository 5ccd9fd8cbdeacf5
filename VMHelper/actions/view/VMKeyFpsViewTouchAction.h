#pragma once
// The free-look key (keys section, kind "fpsView"): while it is held the view
// controls let go of the view ("fpsViewMode" YES) and the key drags a touch
// of its own with its controller (a stick every 0.016 s, mouse deltas or
// touchpad steps), so the player looks about without turning; on release the
// touch lifts and, 100 ms later, the view controls take the view back.
//
// Key transitions queue up and are handled one at a time, each after the
// previous one has finished its 100 ms step: even the shortest tap is a whole
// take-and-give-back cycle. A release drops every step still due.
#include <cstdint>
#include <deque>
#include <memory>

#include "VMHelper/actions/VMAction.h"

class VMLayoutEntry;

class VMKeyFpsViewTouchAction : public VMAction {
 public:
  // Idle, taking the view (the view controls told to let go), holding it with
  // its own touch, giving it back.
  enum class State : std::int64_t { Taking = 0, Holding = 1, GivingBack = 2, Idle = 3 };
  // Which controller drags the touch.
  enum class Controller : std::int64_t { LeftStick = 0, RightStick = 1, Mouse = 2, Touchpad = 3 };

  VMKeyFpsViewTouchAction();

  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

  void makeActive() override;
  void processEvent(const std::shared_ptr<VMEvent>& event) override;

  // The queue tick.
  void checkQueue();
  // Each answers whether it could act now; if not, the transition waits.
  bool fpsViewKeyDown();
  bool fpsViewKeyUp();
  // The stick tick.
  void runGamePadtouch();
  // With `mode` 1, keeps the touch within the square of half-size `r`.
  void scopeControl();

  float x() const { return x_; }
  void setX(float value) { x_ = value; }
  float y() const { return y_; }
  void setY(float value) { y_ = value; }
  float v() const { return v_; }
  void setV(float value) { v_ = value; }
  float r() const { return r_; }
  void setR(float value) { r_ = value; }
  std::int64_t mode() const { return mode_; }
  void setMode(std::int64_t value) { mode_ = value; }
  std::int64_t controllerId() const { return controllerId_; }
  void setControllerId(std::int64_t value) { controllerId_ = value; }

  State state() const { return state_; }
  bool modeIsOn() const { return modeIsOn_; }

  static constexpr double kTickTime = 0.016;
  // The view controls lift their touches before this one goes down, and put
  // theirs back only after it is up.
  static constexpr std::int64_t kHandOverMs = 100;

 protected:
  void onReleseSelf() override;
  void describeProperties(Description& out) const override;

 private:
  void onQueueTick(plat::Timer& timer);
  void onStickTick(plat::Timer& timer);
  // Moves the touch by the step × `v` while the key holds the view; outside a
  // hold the next one starts from (`x`, `y`) anyway.
  void drag(float dx, float dy);

  float x_ = 0;
  float y_ = 0;
  float v_ = 0;
  float r_ = 0;
  std::int64_t mode_ = 0;
  std::int64_t controllerId_ = 0;

  std::shared_ptr<plat::Touch> touch_;
  double currentX_ = 0;
  double currentY_ = 0;
  float x_current_ = 0;
  float y_current_ = 0;
  bool keyDown_ = false;
  bool modeIsOn_ = false;
  State state_ = State::Idle;
  // Key transitions not yet handled: true a press, false a release.
  std::deque<bool> queue_;
  std::shared_ptr<plat::Timer> timer_;
  std::shared_ptr<plat::Timer> gamepadTimer_;
};
