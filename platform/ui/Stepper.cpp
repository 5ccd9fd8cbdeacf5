#include "platform/ui/Stepper.h"

#include "platform/ui/GraphicsContext.h"

namespace plat {

Stepper::Stepper(Rect frame) : Control({frame.origin, kSize}, "UIStepper") {}

void Stepper::setValue(double value) {
  range_.setValue(value);
  setNeedsDisplay();
}

void Stepper::setMinimumValue(double v) {
  range_.setMinimum(v);
  setNeedsDisplay();
}

void Stepper::setMaximumValue(double v) {
  range_.setMaximum(v);
  setNeedsDisplay();
}

bool Stepper::beginTracking(const Touch&, Point point) {
  const bool plus = point.x >= bounds().center().x;
  double next = value() + (plus ? step_ : -step_);
  if (wraps_) {
    if (next > maximumValue()) next = minimumValue();
    if (next < minimumValue()) next = maximumValue();
  }
  const double before = value();
  setValue(next);
  if (value() != before) sendActionsForControlEvents(ControlEventValueChanged);
  return true;
}

void Stepper::drawRect(GraphicsContext& context, Rect) {
  const Rect b = bounds();
  // Disabled, it is drawn in grey.
  const Color tint = isEnabled() ? Color::rgb(0, 122, 255) : Color::rgb(182, 182, 182);
  context.strokeRect(b, tint, 1, 4);
  const Point c = b.center();
  context.strokeLine({c.x, b.minY()}, {c.x, b.maxY()}, tint, 1);
  const double q = b.size.width / 4;
  context.strokeLine({q - 6, c.y}, {q + 6, c.y}, tint, 1.5);
  context.strokeLine({3 * q - 6, c.y}, {3 * q + 6, c.y}, tint, 1.5);
  context.strokeLine({3 * q, c.y - 6}, {3 * q, c.y + 6}, tint, 1.5);
}

}  // namespace plat
