#include "platform/ui/ProgressView.h"

#include <algorithm>

#include "platform/ui/GraphicsContext.h"

namespace plat {

ProgressView::ProgressView(Rect frame) : View(frame, "UIProgressView") {}

void ProgressView::setProgress(double progress) {
  progress_ = std::clamp(progress, 0.0, 1.0);
  setNeedsDisplay();
}

void ProgressView::drawRect(GraphicsContext& context, Rect) {
  const Rect b = bounds();
  context.fillRect(b, track_, b.size.height / 2);
  if (progress_ > 0)
    context.fillRect(Rect::make(b.minX(), b.minY(), b.size.width * progress_, b.size.height), tint_, b.size.height / 2);
}

}  // namespace plat
