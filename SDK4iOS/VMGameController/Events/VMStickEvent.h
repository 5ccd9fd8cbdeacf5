#pragma once
#include "SDK4iOS/VMGameController/Events/VMEvent.h"

// A stick position: x grows to the right, y downward (pushed up gives y = -1),
// together within the unit circle. isCenter: the reading lay inside the
// element's dead zone, and then x = y = 0.
class VMStickEvent : public VMEvent {
 public:
  static constexpr VMEventClass kEventClass = VMEventClass::Stick;

  VMStickEvent();

  std::int64_t stickType() const { return stickType_; }
  void setStickType(std::int64_t stickType) { stickType_ = stickType; }
  float x() const { return x_; }
  void setX(float x) { x_ = x; }
  float y() const { return y_; }
  void setY(float y) { y_ = y; }
  bool isCenter() const { return isCenter_; }
  void setIsCenter(bool isCenter) { isCenter_ = isCenter; }

 private:
  std::int64_t stickType_ = 0;
  float x_ = 0;
  float y_ = 0;
  bool isCenter_ = false;
};
