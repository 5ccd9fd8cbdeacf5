#include "platform/ui/ActivityIndicatorView.h"

#include <cmath>

#include "platform/foundation/Timer.h"
#include "platform/ui/GraphicsContext.h"

namespace plat {

ActivityIndicatorView::ActivityIndicatorView(Rect frame) : View(frame, "UIActivityIndicatorView") {
  setHidden(hidesWhenStopped_);
}

ActivityIndicatorView::~ActivityIndicatorView() {
  if (timer_) timer_->invalidate();
}

void ActivityIndicatorView::startAnimating() {
  setHidden(false);
  if (timer_) return;
  std::weak_ptr<View> weak = weak_from_this();
  timer_ = Timer::scheduled(kStepInterval, true, [weak](Timer& timer) {
    auto self = std::static_pointer_cast<ActivityIndicatorView>(weak.lock());
    if (!self) {
      timer.invalidate();
      return;
    }
    self->step_ = (self->step_ + 1) % kSpokes;
    self->setNeedsDisplay();
  });
}

void ActivityIndicatorView::stopAnimating() {
  if (timer_) timer_->invalidate();
  timer_.reset();
  if (hidesWhenStopped_) setHidden(true);
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
  hidesWhenStopped_ = hides;
  if (!isAnimating()) setHidden(hides);
}

void ActivityIndicatorView::drawRect(GraphicsContext& context, Rect) {
  const Rect b = bounds();
  const Point c = b.center();
  const double outer = std::min(b.size.width, b.size.height) / 2;
  for (int i = 0; i < kSpokes; ++i) {
    const double angle = 2 * M_PI * i / kSpokes - M_PI / 2;
    // The brightest spoke leads; the others fade behind it.
    const int behind = (step_ - i + kSpokes) % kSpokes;
    const Color spoke = color_.withAlpha(color_.alpha * (1.0 - behind / static_cast<double>(kSpokes)));
    context.strokeLine({c.x + std::cos(angle) * outer * 0.5, c.y + std::sin(angle) * outer * 0.5},
                       {c.x + std::cos(angle) * outer, c.y + std::sin(angle) * outer}, spoke, outer / 6);
  }
}

}  // namespace plat
