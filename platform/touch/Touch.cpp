#include "platform/touch/Touch.h"

namespace plat {

std::string_view touchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began:
      return "began";
    case TouchPhase::Moved:
      return "moved";
    case TouchPhase::Stationary:
      return "stationary";
    case TouchPhase::Ended:
      return "ended";
    case TouchPhase::Cancelled:
      return "cancelled";
  }
  return "unknown";
}

bool isTouchPhase(std::int64_t value) { return value >= 0 && value <= 4; }

Touch::Touch() : Object("UITouch") {}

}  // namespace plat
