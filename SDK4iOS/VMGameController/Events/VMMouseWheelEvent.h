#pragma once
#include "SDK4iOS/VMGameController/Events/VMEvent.h"

// One wheel notch: scrolldirection 0 up (positive), 1 down (negative).
class VMMouseWheelEvent : public VMEvent {
 public:
  VMMouseWheelEvent();

  std::int64_t scrolldirection() const { return scrolldirection_; }
  void setScrolldirection(std::int64_t scrolldirection) { scrolldirection_ = scrolldirection; }

 private:
  std::int64_t scrolldirection_ = 0;
};
