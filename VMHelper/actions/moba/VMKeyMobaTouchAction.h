#pragma once
// The MOBA skill key ("keysConfig" kind "moba"): a press puts a finger down on
// the skill button (`x_touchDown`, `y_touchDown`) and the tick walks it, every
// 0.02 s in steps of 5, 15, 30, 50, 75, then 105, towards the aimed point;
// the release lifts it where it is. The aimed point is the rotation centre
// plus `r` times the deflection of the stick `controllerId` (0 or 1) or of a
// touchpad point (3), or the centre moved by mouse deltas (2) and kept within
// the circle of radius `r`. Aiming goes on while the key is up, so a later
// press walks straight towards the last aimed point.
//
// The step starts again from nothing after a release: the first tick of a
// later press does not move the finger.
#include <cstdint>
#include <memory>

#include "VMHelper/actions/moba/VMMobaAimTouchAction.h"

class VMLayoutEntry;

class VMKeyMobaTouchAction : public VMMobaAimTouchAction {
 public:
  // The controller codes of the aiming input.
  enum class Controller : std::int64_t { LeftStick = 0, RightStick = 1, Mouse = 2, Touchpad = 3 };
  static constexpr double kTickTime = 0.02;
  // The step stops growing once it is longer than this.
  static constexpr std::int64_t kSpeedCap = 99;

  VMKeyMobaTouchAction();

  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

  void makeActive() override;
  void processEvent(const std::shared_ptr<VMEvent>& event) override;

  float x_touchDown() const { return x_touchDown_; }
  void setX_touchDown(float value) { x_touchDown_ = value; }
  float y_touchDown() const { return y_touchDown_; }
  void setY_touchDown(float value) { y_touchDown_ = value; }
  float r() const { return r_; }
  void setR(float value) { r_ = value; }
  float x_rotationCenter() const { return x_rotationCenter_; }
  void setX_rotationCenter(float value) { x_rotationCenter_ = value; }
  float y_rotationCenter() const { return y_rotationCenter_; }
  void setY_rotationCenter(float value) { y_rotationCenter_ = value; }
  std::int64_t controllerId() const { return controllerId_; }
  void setControllerId(std::int64_t value) { controllerId_ = value; }

  bool isDown() const { return isDown_; }
  bool mobaKeyPressed() const { return mobaKeyPressed_; }
  float destination_x() const { return destination_x_; }
  float destination_y() const { return destination_y_; }
  float x_current() const { return x_current_; }
  float y_current() const { return y_current_; }

  // The tick: one step towards the aimed point while the key is held.
  void runtouch();

 protected:
  void tick() override { runtouch(); }
  void onReleseSelf() override;
  void describeProperties(Description& out) const override;

 private:
  void aim(float x, float y);
  void moveAim(float dx, float dy);

  float x_touchDown_ = 0;
  float y_touchDown_ = 0;
  float r_ = 0;
  float x_rotationCenter_ = 0;
  float y_rotationCenter_ = 0;
  std::int64_t controllerId_ = 0;

  bool isDown_ = false;
  bool mobaKeyPressed_ = false;
  float destination_x_ = 0;
  float destination_y_ = 0;
  float x_current_ = 0;
  float y_current_ = 0;
};
