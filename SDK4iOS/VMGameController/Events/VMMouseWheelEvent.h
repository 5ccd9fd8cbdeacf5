#pragma once
#include "SDK4iOS/VMGameController/Events/VMEvent.h"

// The two directions a notch can go: tables indexed by scrolldirection need this many entries.
inline constexpr std::int64_t kVMScrollDirectionCount = 2;

// One wheel notch: scrolldirection 0 up (positive), 1 down (negative).
class VMMouseWheelEvent : public VMEvent {
 public:
  VMMouseWheelEvent();

  std::int64_t scrolldirection() const { return scrolldirection_; }
  void setScrolldirection(std::int64_t scrolldirection) { scrolldirection_ = scrolldirection; }

 private:
  std::int64_t scrolldirection_ = 0;
};
