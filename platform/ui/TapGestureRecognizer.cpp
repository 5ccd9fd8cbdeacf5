#include "platform/ui/TapGestureRecognizer.h"

#include <cmath>

namespace plat {

TapGestureRecognizer::TapGestureRecognizer(Action action)
    : GestureRecognizer(std::move(action), "UITapGestureRecognizer") {}

void TapGestureRecognizer::touchesBegan(const TouchSet&, const std::shared_ptr<Event>&) {
  // One finger taps; a second one makes it something else.
  if (touches().size() > 1) setState(GestureRecognizerState::Failed);
}

void TapGestureRecognizer::touchesMoved(const TouchSet& touches, const std::shared_ptr<Event>&) {
  const Point start = startLocationInWindow();
  for (const auto& t : touches) {
    const Point p = t->locationInWindow();
    if (std::hypot(p.x - start.x, p.y - start.y) > kAllowableMovement) setState(GestureRecognizerState::Failed);
  }
}

void TapGestureRecognizer::touchesEnded(const TouchSet&, const std::shared_ptr<Event>&) {
  setState(GestureRecognizerState::Recognized);
}

}  // namespace plat
