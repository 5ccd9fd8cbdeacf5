#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GraphicsContext.h"

namespace plat {

Slider::Slider(Rect frame) : Control(frame, "UISlider") {}

void Slider::setValue(double value) {
  range_.setValue(value);
  setNeedsDisplay();
}

void Slider::setMinimumValue(double v) {
  range_.setMinimum(v);
  setNeedsDisplay();
}

void Slider::setMaximumValue(double v) {
  range_.setMaximum(v);
  setNeedsDisplay();
}

Rect Slider::thumbRect() const {
  const Rect b = bounds();
  const double travel = std::max(0.0, b.size.width - kThumbWidth);
  return Rect::make(b.minX() + travel * range_.fraction(), b.minY() + (b.size.height - kThumbWidth) / 2, kThumbWidth,
                    kThumbWidth);
}

bool Slider::beginTracking(const Touch&, Point point) {
  // Only the thumb (with a little slack for a finger) can be grabbed.
  if (!thumbRect().insetBy(-10, -10).contains(point)) return false;
  grabValue_ = value();
  grabX_ = point.x;
  moved_ = false;
  return true;
}

bool Slider::continueTracking(const Touch&, Point point) {
  const double travel = std::max(1.0, bounds().size.width - kThumbWidth);
  const double before = value();
  setValue(grabValue_ + (point.x - grabX_) / travel * (maximumValue() - minimumValue()));
  if (value() != before) {
    moved_ = true;
    if (continuous_) sendActionsForControlEvents(ControlEventValueChanged);
  }
  return true;
}

void Slider::endTracking(const Touch*, Point) {
  if (moved_ && !continuous_) sendActionsForControlEvents(ControlEventValueChanged);
}

void Slider::drawRect(GraphicsContext& context, Rect) {
  const Rect b = bounds();
  const Rect thumb = thumbRect();
  const double y = b.center().y;
  // Disabled, the part up to the thumb loses its tint: the slider reads as one that cannot move.
  const Color filled = isEnabled() ? Color::rgb(0, 122, 255) : Color::rgb(182, 182, 182);
  context.strokeLine({b.minX() + 2, y}, {thumb.center().x, y}, filled, 2);
  context.strokeLine({thumb.center().x, y}, {b.maxX() - 2, y}, Color::rgb(182, 182, 182), 2);
  context.fillEllipse(thumb, Color::whiteColor());
  // A white thumb on a light screen shows only by its rim.
  context.strokeArc(thumb.center(), thumb.size.width / 2 - kThumbOutlineWidth / 2, 0, 2 * M_PI, kThumbOutlineColor,
                    kThumbOutlineWidth);
}

}  // namespace plat
