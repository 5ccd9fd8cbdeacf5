#pragma once
#include "SDK4iOS/VMGameController/Events/VMEvent.h"

// Touch pad movement since the last report.
class VMTouchpadOffsetEvent : public VMEvent {
 public:
  static constexpr VMEventClass kEventClass = VMEventClass::TouchpadOffset;

  VMTouchpadOffsetEvent();

  float x() const { return x_; }
  void setX(float x) { x_ = x; }
  float y() const { return y_; }
  void setY(float y) { y_ = y; }

 private:
  float x_ = 0;
  float y_ = 0;
};
