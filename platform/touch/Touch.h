#pragma once
// One finger on the screen as the application sees it. The same object stands
// for the finger from its began phase to its ended or cancelled phase; the
// application's event path only ever refers to touches by this object.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/runtime/Object.h"
#include "platform/ui/Geometry.h"

namespace plat {

class Window;

// The platform's phase values, numbered as the system numbers them.
enum class TouchPhase : std::int64_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4 };

// "began", "moved", "stationary", "ended", "cancelled"; "unknown" otherwise.
std::string_view touchPhaseName(TouchPhase phase);
// YES for the numbers 0..4.
bool isTouchPhase(std::int64_t value);

class Touch : public Object {
 public:
  Touch();

  std::shared_ptr<Window> window() const { return window_.lock(); }
  Point locationInWindow() const { return location_; }
  Point previousLocationInWindow() const { return previous_; }
  TouchPhase phase() const { return phase_; }
  // Seconds of system uptime when the touch last changed.
  double timestamp() const { return timestamp_; }
  int tapCount() const { return tapCount_; }
  // YES while the finger is down: neither ended nor cancelled.
  bool isDown() const { return phase_ != TouchPhase::Ended && phase_ != TouchPhase::Cancelled; }

  // The private setters; TouchSynthesis combines them as the system does.
  void setWindow(const std::shared_ptr<Window>& window) { window_ = window; }
  void setLocationInWindow(Point p) {
    previous_ = location_;
    location_ = p;
  }
  void setPhase(TouchPhase phase) { phase_ = phase; }
  void setTimestamp(double t) { timestamp_ = t; }
  void setTapCount(int count) { tapCount_ = count; }

 private:
  std::weak_ptr<Window> window_;
  Point location_;
  Point previous_;
  TouchPhase phase_ = TouchPhase::Began;
  double timestamp_ = 0;
  int tapCount_ = 1;
};

}  // namespace plat
