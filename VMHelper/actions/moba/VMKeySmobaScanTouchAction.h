#pragma once
// The MOBA scan key ("keysConfig" kind "smobaScan"): each press turns scan
// mode on or off. While it is on and the stick is deflected, the tick puts a
// finger down at the centre (`x`, `y`) and walks it out to the circle of
// radius `r` in the stick's direction, whatever the deflection, following the
// direction as it turns; the stick at rest, or the mode turned off, lifts it.
// The step grows 0, 5, 15, 30, 50 and stays at 50, from nothing again after
// every lift. Key releases do nothing.
#include <cstdint>
#include <memory>

#include "VMHelper/actions/moba/VMMobaAimTouchAction.h"

class VMLayoutEntry;

class VMKeySmobaScanTouchAction : public VMMobaAimTouchAction {
 public:
  static constexpr double kTickTime = 0.016;
  static constexpr std::int64_t kSpeedCap = 49;

  VMKeySmobaScanTouchAction();

  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

  void makeActive() override;
  void processEvent(const std::shared_ptr<VMEvent>& event) override;

  float x() const { return x_; }
  void setX(float value) { x_ = value; }
  float y() const { return y_; }
  void setY(float value) { y_ = value; }
  float r() const { return r_; }
  void setR(float value) { r_ = value; }

  bool modeEnable() const { return modeEnable_; }
  bool isMove() const { return isTouching(); }
  float radian() const { return radian_; }

  // The tick: put down, walk or lift while the mode is on.
  void runTouch();

 protected:
  void tick() override { runTouch(); }
  void onReleseSelf() override;
  void describeProperties(Description& out) const override;

 private:
  void liftScan();

  float x_ = 0;
  float y_ = 0;
  float r_ = 0;

  bool modeEnable_ = false;
  float x_current_ = 0;
  float y_current_ = 0;
  float radian_ = 0;
};
