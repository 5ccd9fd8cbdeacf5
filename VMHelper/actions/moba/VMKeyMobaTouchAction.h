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

#include "VMHelper/actions/moba/VMMobaSkillKeyAction.h"

class VMLayoutEntry;

class VMKeyMobaTouchAction : public VMMobaSkillKeyAction {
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

  std::int64_t controllerId() const { return controllerId_; }
  void setControllerId(std::int64_t value) { controllerId_ = value; }

  float destination_x() const { return destination_x_; }
  float destination_y() const { return destination_y_; }

  // The tick: one step towards the aimed point while the key is held.
  void runtouch();

 protected:
  void tick() override { runtouch(); }
  void skillKeyLifted() override;
  void describeProperties(Description& out) const override;

 private:
  void aim(float x, float y);
  void moveAim(float dx, float dy);

  std::int64_t controllerId_ = 0;

  float destination_x_ = 0;
  float destination_y_ = 0;
};
