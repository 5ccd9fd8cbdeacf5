#include "platform/touch/Touch.h"

#include "platform/ui/Window.h"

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

namespace {
constexpr std::string_view kUITouchClassName = "UITouch";
}  // namespace

Touch::Touch() : Object(kUITouchClassName) {}

void Touch::makeAfresh() {
  makeObjectAfresh(kUITouchClassName);
  window_.reset();
  windowPointer_ = nullptr;
  view_.reset();
  recognizers_.clear();
  cancelledForView_ = false;
  delayedForView_ = false;
  location_ = Point();
  previous_ = Point();
  phase_ = TouchPhase::Began;
  timestamp_ = 0;
  tapCount_ = 1;
}

}  // namespace plat

namespace plat {

namespace {
Point inView(const Touch& touch, Point inWindow, const View* view) {
  auto window = touch.window();
  if (!view || !window) return inWindow;
  return view->convertPointFromView(inWindow, window.get());
}
}  // namespace

Point Touch::locationInView(const View* view) const { return inView(*this, location_, view); }
Point Touch::previousLocationInView(const View* view) const { return inView(*this, previous_, view); }

std::vector<std::shared_ptr<GestureRecognizer>> Touch::gestureRecognizers() const {
  std::vector<std::shared_ptr<GestureRecognizer>> live;
  for (const auto& weak : recognizers_)
    if (auto r = weak.lock()) live.push_back(r);
  return live;
}

void Touch::setGestureRecognizers(const std::vector<std::shared_ptr<GestureRecognizer>>& recognizers) {
  recognizers_.assign(recognizers.begin(), recognizers.end());
}

}  // namespace plat
