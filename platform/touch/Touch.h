#pragma once
// One finger on the screen as the application sees it. The same object stands
// for the finger from its began phase to its ended or cancelled phase; the
// application's event path only ever refers to touches by this object.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/ui/Geometry.h"

namespace plat {

class GestureRecognizer;
class View;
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
  // The window without a reference, for a read that calls nothing which could
  // let the window go (every refill reads each touch's window frame).
  const Window* windowIfAlive() const { return window_.expired() ? nullptr : windowPointer_; }
  Point locationInWindow() const { return location_; }
  Point previousLocationInWindow() const { return previous_; }
  TouchPhase phase() const { return phase_; }
  // Seconds of system uptime when the touch last changed.
  double timestamp() const { return timestamp_; }
  int tapCount() const { return tapCount_; }
  // The view the touch began in (found by hit-testing its window), for its whole life.
  std::shared_ptr<View> view() const { return view_.lock(); }
  // The location and the previous location in a view's coordinates (the
  // window's for a null view).
  Point locationInView(const View* view) const;
  Point previousLocationInView(const View* view) const;
  // The recognisers that see this touch: those of its view and of the views
  // above it, fixed when the touch began.
  std::vector<std::shared_ptr<GestureRecognizer>> gestureRecognizers() const;
  // YES once a recogniser took the touch away from its view.
  bool isCancelledForView() const { return cancelledForView_; }
  // YES while a recogniser that delays touches holds the touch's beginning
  // back: its view has not heard of it yet.
  bool isDelayedForView() const { return delayedForView_; }
  // YES while the finger is down: neither ended nor cancelled.
  bool isDown() const { return phase_ != TouchPhase::Ended && phase_ != TouchPhase::Cancelled; }

  // The private setters; TouchSynthesis combines them as the system does.
  // As a new touch, field by field, keeping the object and its buffers: a
  // spare touch begins again this way on every press.
  void makeAfresh();
  void setWindow(const std::shared_ptr<Window>& window) {
    window_ = window;
    windowPointer_ = window.get();
  }
  void setLocationInWindow(Point p) {
    previous_ = location_;
    location_ = p;
  }
  void setPhase(TouchPhase phase) { phase_ = phase; }
  void setTimestamp(double t) { timestamp_ = t; }
  void setTapCount(int count) { tapCount_ = count; }
  // The window's delivery fills these.
  void setView(const std::shared_ptr<View>& view) { view_ = view; }
  void setGestureRecognizers(const std::vector<std::shared_ptr<GestureRecognizer>>& recognizers);
  void setCancelledForView(bool cancelled) { cancelledForView_ = cancelled; }
  void setDelayedForView(bool delayed) { delayedForView_ = delayed; }

 private:
  std::weak_ptr<Window> window_;
  Window* windowPointer_ = nullptr;  // window_'s, valid while it has not expired
  std::weak_ptr<View> view_;
  std::vector<std::weak_ptr<GestureRecognizer>> recognizers_;
  bool cancelledForView_ = false;
  bool delayedForView_ = false;
  Point location_;
  Point previous_;
  TouchPhase phase_ = TouchPhase::Began;
  double timestamp_ = 0;
  int tapCount_ = 1;
};

}  // namespace plat
