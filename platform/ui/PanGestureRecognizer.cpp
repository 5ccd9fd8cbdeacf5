#include "platform/ui/PanGestureRecognizer.h"

#include <cmath>

#include "platform/ui/Window.h"

namespace plat {

PanGestureRecognizer::PanGestureRecognizer(Action action)
    : GestureRecognizer(std::move(action), "UIPanGestureRecognizer") {}

Point PanGestureRecognizer::translationInView(const View* view) const {
  const Point base = hasBase_ ? base_ : startLocationInWindow();
  const Point now = locationInView(nullptr);
  auto window = this->view() ? this->view()->window() : nullptr;
  if (!view || !window) return now - base;
  // A translation is a difference: both ends convert, the offset cancels.
  return view->convertPointFromView(now, window.get()) - view->convertPointFromView(base, window.get());
}

void PanGestureRecognizer::setTranslation(Point translation, const View* view) {
  const Point now = locationInView(nullptr);
  Point inWindow = translation;
  if (view) {
    auto window = this->view() ? this->view()->window() : nullptr;
    inWindow = view->convertPointToView(translation, window.get()) - view->convertPointToView({0, 0}, window.get());
  }
  base_ = now - inWindow;
  hasBase_ = true;
}

void PanGestureRecognizer::touchesMoved(const TouchSet&, const std::shared_ptr<Event>&) {
  if (state() == GestureRecognizerState::Possible) {
    const Point d = locationInView(nullptr) - startLocationInWindow();
    if (std::hypot(d.x, d.y) > kHysteresis) setState(GestureRecognizerState::Began);
    return;
  }
  setState(GestureRecognizerState::Changed);
}

void PanGestureRecognizer::touchesEnded(const TouchSet& ended, const std::shared_ptr<Event>&) {
  if (ended.size() < touches().size()) return;  // fingers remain
  setState(state() == GestureRecognizerState::Possible ? GestureRecognizerState::Failed
                                                       : GestureRecognizerState::Ended);
}

void PanGestureRecognizer::reset() { hasBase_ = false; }

}  // namespace plat
