#pragma once
#include "SDK4iOS/VMGameController/Events/VMEvent.h"

// The contact state of a touch pad point: 0 down (first contact), 1 moved, 2 up.
enum class VMTouchpadPointState : std::int64_t {
  Down = 0,
  Moved = 1,
  Up = 2,
};

// An absolute touch pad point as the pad reports it, its third reading z
// passed through, and the contact state.
class VMTouchpadPointEvent : public VMEvent {
 public:
  static constexpr VMEventClass kEventClass = VMEventClass::TouchpadPoint;

  VMTouchpadPointEvent();

  float x() const { return x_; }
  void setX(float x) { x_ = x; }
  float y() const { return y_; }
  void setY(float y) { y_ = y; }
  float z() const { return z_; }
  void setZ(float z) { z_ = z; }
  VMTouchpadPointState state() const { return state_; }
  void setState(VMTouchpadPointState state) { state_ = state; }

 private:
  float x_ = 0;
  float y_ = 0;
  float z_ = 0;
  VMTouchpadPointState state_ = VMTouchpadPointState::Down;
};
