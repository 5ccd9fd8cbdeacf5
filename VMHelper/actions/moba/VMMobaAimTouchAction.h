#pragma once
// What the MOBA skill and scan keys share: one finger walked towards an aimed
// point by a repeating tick, in steps that grow by a widening increment up to
// a cap, so that the game sees a drag from the skill button rather than a
// jump. A step that would reach or pass the target lands on it.
//
// The tick runs from `makeActive` until the action is released and does
// nothing while no finger is down. A release cancels the held finger where it
// is and stops the tick, whatever the walk was doing.
#include <cstdint>
#include <memory>
#include <string_view>

#include "VMHelper/actions/VMAction.h"

class VMMobaAimTouchAction : public VMAction {
 public:
  // Advances the growing step and answers its length in points: it grows by
  // `acceleration`, which grows by 5, until the step has passed the cap.
  std::int64_t getCurrentSpeed();

  std::int64_t speed() const { return speed_; }
  std::int64_t acceleration() const { return acceleration_; }
  float x_last() const { return x_last_; }
  float y_last() const { return y_last_; }
  std::shared_ptr<plat::Touch> touch() const { return touch_; }
  std::shared_ptr<plat::Timer> timer() const { return timer_; }
  bool isTouching() const { return touch_ != nullptr; }

 protected:
  VMMobaAimTouchAction(std::string_view className, std::int64_t cap);

  // Starts the tick (again, when it ran).
  void startTick(double seconds);
  virtual void tick() = 0;

  // Puts the finger down at the point; false when the touch was refused (after
  // a release, or with every finger in use), and then nothing is held.
  bool putDown(plat::Point point);
  // One step of the walk towards the target.
  void walkTowards(double tx, double ty);
  // Ends (or cancels) the held finger where it is; nothing when none is down.
  void lift(plat::TouchPhase phase);

  void onReleseSelf() override;

  std::int64_t speed_ = 0;
  std::int64_t acceleration_ = 0;

 private:
  void runTick(plat::Timer& timer);

  std::int64_t cap_;
  float x_last_ = 0;
  float y_last_ = 0;
  std::shared_ptr<plat::Touch> touch_;
  std::shared_ptr<plat::Timer> timer_;
};
