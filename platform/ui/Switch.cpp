#include "platform/ui/Switch.h"

#include "platform/ui/GraphicsContext.h"

namespace plat {

Switch::Switch(Rect frame) : Control({frame.origin, kSize}, "UISwitch") {}

void Switch::setOn(bool on) {
  on_ = on;
  setNeedsDisplay();
}

void Switch::endTracking(const Touch*, Point point) {
  if (!bounds().insetBy(-kTrackingSlack, -kTrackingSlack).contains(point)) return;
  setOn(!on_);
  sendActionsForControlEvents(ControlEventValueChanged);
}

void Switch::drawRect(GraphicsContext& context, Rect) {
  const Rect b = bounds();
  context.fillRect(b, on_ ? Color::rgb(76, 217, 100) : Color::rgb(229, 229, 234), b.size.height / 2);
  const double knob = b.size.height - 4;
  const double x = on_ ? b.maxX() - knob - 2 : b.minX() + 2;
  context.fillEllipse(Rect::make(x, b.minY() + 2, knob, knob), Color::whiteColor());
}

}  // namespace plat
