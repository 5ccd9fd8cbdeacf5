#pragma once
#include "SDK4iOS/VMGameController/Events/VMEvent.h"

// Mouse movement since the last report, in device counts (signed 16-bit
// values carried as float); never both 0.
class VMMouseEvent : public VMEvent {
 public:
  static constexpr VMEventClass kEventClass = VMEventClass::Mouse;

  VMMouseEvent();

  float x() const { return x_; }
  void setX(float x) { x_ = x; }
  float y() const { return y_; }
  void setY(float y) { y_ = y; }

 private:
  float x_ = 0;
  float y_ = 0;
};
