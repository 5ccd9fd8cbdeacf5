#pragma once
// The virtual joystick of a physical stick ("joySticksConfig" kind
// "normal"): a deflection puts a finger down at the centre of the game's
// stick and walks it to r × deflection × factor from there, every 0.03 s; back
// at rest the finger lifts where it is.
//
// A two-point key with the stick reset ("twoPointClickEventPostToStick")
// lifts the finger 50 ms after its release when the key was pressed while the
// stick rested, or when the stick came to rest while the key was held, so
// that the game takes a fresh grip.
#include <memory>
#include <string>

#include "VMHelper/actions/sticks/VMJoystickTouchAction.h"

class VMLayoutEntry;

class VMStickNormalTouchAction : public VMJoystickTouchAction {
 public:
  VMStickNormalTouchAction();

  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

  void makeActive() override;
  void processEvent(const std::shared_ptr<VMEvent>& event) override;
  // The tick; the timer's selector.
  void runTouch();
  // "down" or "up" of the order "twoPointClickEventPostToStick".
  void twoPoint(const std::string& downOrUp);

  float x_current() const { return x_current_; }
  float y_current() const { return y_current_; }
  bool needResetStick() const { return needResetStick_; }

  static constexpr std::int64_t kStickResetDelayMs = 50;

 protected:
  void tick() override { runTouch(); }
  plat::TouchPhase teardownPhase() const override { return plat::TouchPhase::Cancelled; }
  Steps sausageSteps() const override { return {10, 1, 2, 0.016f}; }
  void onAutoRun() override;

 private:
  float x_current_ = 0;
  float y_current_ = 0;
  bool needCheckStickIsCenter_ = false;
  bool needResetStick_ = false;
};
