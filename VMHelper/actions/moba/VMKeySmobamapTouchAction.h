#pragma once
// The MOBA map key ("keysConfig" kind "smobaMap"): a press puts a finger down
// on the minimap at (`x`, `y`) and, while the key is held, the tick pans it
// every 0.016 s by the steering value times `v`: the stick's deflection, or
// the touchpad's movement between two point reports × 100 (nothing once the
// pad is lifted or reports the same point again). The release lifts it where
// it is, and the next press starts again at (`x`, `y`).
//
// Mouse deltas and touchpad offsets move the held finger once, by the delta
// times `v`: adding them to the panning rate, which nothing would set back,
// would have the map drift on long after the mouse stopped.
#include <cstdint>
#include <memory>

#include "VMHelper/actions/VMAction.h"

class VMLayoutEntry;

class VMKeySmobamapTouchAction : public VMAction {
 public:
  static constexpr double kTickTime = 0.016;
  // A touchpad movement between two reports times this is a panning rate.
  static constexpr float kTouchpadScale = 100;

  VMKeySmobamapTouchAction();

  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

  void makeActive() override;
  void processEvent(const std::shared_ptr<VMEvent>& event) override;

  float x() const { return x_; }
  void setX(float value) { x_ = value; }
  float y() const { return y_; }
  void setY(float value) { y_ = value; }
  float v() const { return v_; }
  void setV(float value) { v_ = value; }
  std::int64_t controllerId() const { return controllerId_; }
  void setControllerId(std::int64_t value) { controllerId_ = value; }

  bool isDown() const { return isDown_; }
  bool controlKeyPressed() const { return controlKeyPressed_; }
  plat::Point currentPoint() const { return currentPoint_; }
  float x_current() const { return x_current_; }
  float y_current() const { return y_current_; }
  std::shared_ptr<plat::Timer> timer() const { return timer_; }

  // The tick: one panning step while the key is held and the rate is not 0.
  void runtouch(plat::Timer& timer);

 protected:
  void onReleseSelf() override;
  void describeProperties(Description& out) const override;

 private:
  void moveBy(double dx, double dy);

  float x_ = 0;
  float y_ = 0;
  float v_ = 0;
  std::int64_t controllerId_ = 0;

  bool isDown_ = false;
  bool controlKeyPressed_ = false;
  plat::Point currentPoint_{};
  float x_current_ = 0;
  float y_current_ = 0;
  std::shared_ptr<plat::Touch> touch_;
  std::shared_ptr<plat::Timer> timer_;
};
