#pragma once
// What the virtual joysticks share (the stick and the d-pad): one finger held
// on the game's movement stick, walked towards a target by a repeating tick in
// steps that grow from tick to tick, so that the game sees a fast but
// continuous drag; and the slow, run and auto-run modifier keys that scale the
// distance from the centre.
//
// The tick runs for the whole life of the action; a tick at rest sends
// nothing. A release ends the held finger and stops the tick, whatever the
// walk was doing.
#include <cstdint>
#include <memory>
#include <string_view>

#include "VMHelper/actions/VMAction.h"

class VMKeyEvent;

class VMJoystickTouchAction : public VMAction {
 public:
  float x() const { return x_; }
  void setX(float value) { x_ = value; }
  float y() const { return y_; }
  void setY(float value) { y_ = value; }
  float r() const { return r_; }
  void setR(float value) { r_ = value; }
  std::int64_t slowModeKeyId() const { return slowModeKeyId_; }
  void setSlowModeKeyId(std::int64_t id) { slowModeKeyId_ = id; }
  std::int64_t lockSlowModeKeyId() const { return lockSlowModeKeyId_; }
  void setLockSlowModeKeyId(std::int64_t id) { lockSlowModeKeyId_ = id; }
  float slowFactor() const { return slowFactor_; }
  void setSlowFactor(float value) { slowFactor_ = value; }
  std::int64_t runModeKeyId() const { return runModeKeyId_; }
  void setRunModeKeyId(std::int64_t id) { runModeKeyId_ = id; }
  std::int64_t lockRunModeKeyId() const { return lockRunModeKeyId_; }
  void setLockRunModeKeyId(std::int64_t id) { lockRunModeKeyId_ = id; }
  std::int64_t autoRunKeyId() const { return autoRunKeyId_; }
  void setAutoRunKeyId(std::int64_t id) { autoRunKeyId_ = id; }
  // The layout's "runFactor" plus 1.0, as the compiler stores it.
  float runFactor() const { return runFactor_; }
  void setRunFactor(float value) { runFactor_ = value; }

  std::shared_ptr<plat::Touch> touch() const { return touch_; }
  std::shared_ptr<plat::Timer> timer() const { return timer_; }
  float tickTime() const { return tickTime_; }
  float currentFactor() const { return currentFactor_; }
  bool isMove() const { return isMove_; }
  bool autoRunModeOn() const { return autoRunModeOn_; }
  bool isHyxd() const { return isHyxd_; }

  // Advances the accelerating step; answers its length in points.
  virtual std::int64_t getCurrentSpeed();
  // The distance factor of the modifier flags.
  void refreshCurrentFactor();
  void openBackpack() {}
  // Resets the state, applies the host-game tuning and starts the tick.
  void makeActive() override;

  // The step constants of the family member.
  struct Steps {
    std::int64_t maxSpeed;
    std::int64_t acceleration;
    std::int64_t accelerationIncrement;
    float tickTime;
  };

 protected:
  VMJoystickTouchAction(std::string_view className, Steps steps);

  // The slow, run and auto-run keys and factors, which every joystick entry
  // writes alike (the run factor is stored as the extra beyond 1).
  void readModeKeys(const plat::Json& parameters);

  void onReleseSelf() override;
  // The tick of the member.
  virtual void tick() = 0;
  // The phase that ends the finger at teardown.
  virtual plat::TouchPhase teardownPhase() const = 0;
  // The tuned constants of "com.xd.Sausage".
  virtual Steps sausageSteps() const = 0;
  // A press of the auto-run key, after the flag is set.
  virtual void onAutoRun() {}

  // One of the five modifier keys; false when the key is none of them.
  bool handleModifierKey(const VMKeyEvent& key);
  // Puts the finger down at the centre when none is down: the first tick of
  // a drag only puts the finger down. Answers whether it did.
  bool putDownIfIdle();
  // One step of the walk. A step that would overshoot lands on the target;
  // `tremble` offsets a landing by a random -1, 0 or 1 point on both axes.
  void stepTowards(plat::Point target, bool tremble = false);
  // Lifts the finger where it is and resets the step.
  void liftFinger();
  // The factor at this moment: auto-run doubles the distance whatever the
  // other modes.
  float distanceFactor() const { return autoRunModeOn_ ? 2.0f : currentFactor_; }

  bool autoRunModeOn_ = false;
  std::int64_t speed_ = 0;
  std::int64_t acceleration_ = 0;
  bool isHyxd_ = false;
  bool isXcpd_ = false;
  std::int64_t maxSpeed_ = 0;
  std::shared_ptr<plat::Touch> touch_;
  float x_last_ = 0;
  float y_last_ = 0;
  bool isMove_ = false;

  void describeProperties(Description& out) const override;

 private:
  void runTick(plat::Timer& timer);

  float x_ = 0;
  float y_ = 0;
  float r_ = 0;
  std::int64_t slowModeKeyId_ = -1;
  std::int64_t lockSlowModeKeyId_ = -1;
  float slowFactor_ = 0;
  std::int64_t runModeKeyId_ = -1;
  std::int64_t lockRunModeKeyId_ = -1;
  std::int64_t autoRunKeyId_ = -1;
  float runFactor_ = 1;

  Steps steps_;
  std::shared_ptr<plat::Timer> timer_;
  float tickTime_ = 0;
  std::int64_t accelerationIncrement_ = 0;
  float currentFactor_ = 1;
  bool slowKeyDown_ = false;
  bool lockSlowKeyDown_ = false;
  bool runKeyDown_ = false;
  bool lockRunKeyDown_ = false;
};
