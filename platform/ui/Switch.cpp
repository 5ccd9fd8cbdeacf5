#include "platform/ui/Switch.h"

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

}  // namespace plat
