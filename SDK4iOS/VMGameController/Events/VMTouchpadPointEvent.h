#pragma once
#include "SDK4iOS/VMGameController/Events/VMEvent.h"

// An absolute touch pad point as the pad reports it, its third reading z
// passed through, and the contact state: 0 down, 1 moved, 2 up.
class VMTouchpadPointEvent : public VMEvent {
 public:
  VMTouchpadPointEvent();

  float x() const { return x_; }
  void setX(float x) { x_ = x; }
  float y() const { return y_; }
  void setY(float y) { y_ = y; }
  float z() const { return z_; }
  void setZ(float z) { z_ = z; }
  std::int64_t state() const { return state_; }
  void setState(std::int64_t state) { state_ = state; }

 private:
  float x_ = 0;
  float y_ = 0;
  float z_ = 0;
  std::int64_t state_ = 0;
};
