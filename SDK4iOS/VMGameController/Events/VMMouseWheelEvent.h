#pragma once
#include "SDK4iOS/VMGameController/Events/VMEvent.h"

// The direction of one notch: 0 up (positive), 1 down (negative).
enum class VMScrollDirection : std::int64_t {
  Up = 0,
  Down = 1,
};
// Tables indexed by the direction's number need this many entries.
inline constexpr std::int64_t kVMScrollDirectionCount = 2;

// One wheel notch, in the direction scrolldirection.
class VMMouseWheelEvent : public VMEvent {
 public:
  static constexpr VMEventClass kEventClass = VMEventClass::MouseWheel;

  VMMouseWheelEvent();

  VMScrollDirection scrolldirection() const { return scrolldirection_; }
  void setScrolldirection(VMScrollDirection scrolldirection) { scrolldirection_ = scrolldirection; }

 private:
  VMScrollDirection scrolldirection_ = VMScrollDirection::Up;
};
