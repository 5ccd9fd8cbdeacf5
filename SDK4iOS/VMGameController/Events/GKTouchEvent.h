#pragma once
// One touch slot of the GK touch-surface pad. Not a VMEvent: it never leaves
// the pad's model, which turns slots into the events the library sees.
#include <cstdint>

#include "platform/runtime/Object.h"

class GKTouchEvent : public plat::Object {
 public:
  GKTouchEvent();

  // Slot number 0..7.
  std::int32_t touchId() const { return touchId_; }
  void setTouchId(std::int32_t touchId) { touchId_ = touchId; }
  std::int32_t x() const { return x_; }
  void setX(std::int32_t x) { x_ = x; }
  std::int32_t y() const { return y_; }
  void setY(std::int32_t y) { y_ = y; }
  // 2: no contact; anything else: the slot touches.
  std::int32_t state() const { return state_; }
  void setState(std::int32_t state) { state_ = state; }

 private:
  std::int32_t touchId_ = 0;
  std::int32_t x_ = 0;
  std::int32_t y_ = 0;
  std::int32_t state_ = 0;
};
