#include "platform/ui/LongPressGestureRecognizer.h"

#include <cmath>

#include "platform/foundation/Timer.h"

namespace plat {

LongPressGestureRecognizer::LongPressGestureRecognizer(Action action)
    : GestureRecognizer(std::move(action), "UILongPressGestureRecognizer") {}

LongPressGestureRecognizer::~LongPressGestureRecognizer() { stopTimer(); }

void LongPressGestureRecognizer::stopTimer() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}

void LongPressGestureRecognizer::touchesBegan(const TouchSet&, const std::shared_ptr<Event>&) {
  if (timer_) return;
  std::weak_ptr<GestureRecognizer> weak = weak_from_this();
  timer_ = Timer::scheduled(minimumPressDuration_, false, [weak](Timer&) {
    auto self = std::static_pointer_cast<LongPressGestureRecognizer>(weak.lock());
    if (!self) return;
    self->timer_.reset();
    if (self->state() == GestureRecognizerState::Possible) self->setState(GestureRecognizerState::Began);
  });
}

void LongPressGestureRecognizer::touchesMoved(const TouchSet&, const std::shared_ptr<Event>&) {
  if (state() != GestureRecognizerState::Possible) {
    setState(GestureRecognizerState::Changed);
    return;
  }
  const Point d = locationInView(nullptr) - startLocationInWindow();
  if (std::hypot(d.x, d.y) > kAllowableMovement) {
    stopTimer();
    setState(GestureRecognizerState::Failed);
  }
}

void LongPressGestureRecognizer::touchesEnded(const TouchSet& ended, const std::shared_ptr<Event>&) {
  if (ended.size() < touches().size()) return;
  stopTimer();
  setState(state() == GestureRecognizerState::Possible ? GestureRecognizerState::Failed
                                                       : GestureRecognizerState::Ended);
}

void LongPressGestureRecognizer::touchesCancelled(const TouchSet&, const std::shared_ptr<Event>&) {
  stopTimer();
  setState(state() == GestureRecognizerState::Possible ? GestureRecognizerState::Failed
                                                       : GestureRecognizerState::Cancelled);
}

void LongPressGestureRecognizer::reset() { stopTimer(); }

}  // namespace plat
