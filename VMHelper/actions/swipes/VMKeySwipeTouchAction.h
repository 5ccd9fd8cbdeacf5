#pragma once
// The swipe key ("keysConfig" kind "swipeMode"): a press draws a finger from
// (`start_x`, `start_y`) along `angle` (degrees, counter-clockwise, 90 goes
// up) for `length` points, one step every 30 ms, the steps growing 5, 7, 11,
// 17 ... until one reaches `speed` + 5. It runs to its end point once started:
// presses during it and the key's release are ignored.
//
// A swipe that has no sound path (a length of 0 or less, an angle that gives
// no finite end point) taps its start point instead of walking through NaN
// points; one whose steps cannot move the finger ends on its end point at the
// first step; and a released action stops its swipe and lifts the finger
// where it is, so no finger stays down after a layout change.
#include <cstdint>
#include <memory>
#include <string_view>

#include "VMHelper/actions/VMAction.h"

class VMLayoutEntry;

class VMKeySwipeTouchAction : public VMAction {
 public:
  VMKeySwipeTouchAction();

  // A new action with the properties the layout entry gives it; the registry
  // of action kinds makes it active.
  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

  void makeActive() override;
  void processEvent(const std::shared_ptr<VMEvent>& event) override;

  float start_x() const { return start_x_; }
  void setStart_x(float x) { start_x_ = x; }
  float start_y() const { return start_y_; }
  void setStart_y(float y) { start_y_ = y; }
  float angle() const { return angle_; }
  void setAngle(float degrees) { angle_ = degrees; }
  float length() const { return length_; }
  void setLength(float points) { length_ = points; }
  float speed() const { return speed_; }
  void setSpeed(float speed) { speed_ = speed; }

  plat::Point desPoint() const { return desPoint_; }
  plat::Point currentPoint() const { return currentPoint_; }
  std::int64_t moveSpeed() const { return moveSpeed_; }
  bool isSwiping() const { return isSwiping_; }
  std::shared_ptr<plat::Timer> timer() const { return timer_; }

 protected:
  explicit VMKeySwipeTouchAction(std::string_view className);
  void onReleseSelf() override;
  void describeProperties(Description& out) const override;
  // Whether the event starts a swipe (when none runs).
  virtual bool startsSwipe(const VMEvent& event) const;
  // For subclasses that read the same parameters.
  static void readSwipe(VMKeySwipeTouchAction& action, VMLayoutEntry& entry);

 private:
  void startSwipe();
  void runSwipe(plat::Timer& timer);
  std::int64_t getCurrentSpeed();
  void initSpeed();
  void finishAt(plat::Point point);

  float start_x_ = 0;
  float start_y_ = 0;
  float angle_ = 0;
  float length_ = 0;
  float speed_ = 0;

  plat::Point desPoint_{};
  plat::Point currentPoint_{};
  std::int64_t moveSpeed_ = 5;
  std::int64_t acceleration_ = 0;
  bool isSwiping_ = false;
  std::shared_ptr<plat::Timer> timer_;
  std::shared_ptr<plat::Touch> touch_;
};
