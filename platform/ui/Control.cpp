#include "platform/ui/Control.h"

#include "platform/touch/Touch.h"
#include "platform/ui/GestureRecognizer.h"

namespace plat {

Control::Control(Rect frame, std::string_view className) : View(frame, className) {}

void Control::addTarget(const void* target, Action action, unsigned events) {
  if (action && events) actions_.push_back({target, std::move(action), events});
}

void Control::removeTarget(const void* target, unsigned events) {
  for (auto& r : actions_)
    if (!target || r.target == target) r.events &= ~events;
  std::erase_if(actions_, [](const Registration& r) { return r.events == 0; });
}

unsigned Control::allControlEvents() const {
  unsigned all = 0;
  for (const auto& r : actions_) all |= r.events;
  return all;
}

void Control::sendActionsForControlEvents(unsigned events) {
  // Keeps the control alive while an action may drop it, and a copy of the
  // list, which an action may change.
  auto keep = shared_from_this();
  const auto registrations = actions_;
  for (const auto& r : registrations)
    if (r.events & events) r.action(*this);
}

void Control::setEnabled(bool enabled) {
  enabled_ = enabled;
  setNeedsDisplay();
}

void Control::setSelected(bool selected) {
  selected_ = selected;
  setNeedsDisplay();
}

void Control::setHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  setNeedsDisplay();
}

unsigned Control::state() const {
  unsigned s = ControlStateNormal;
  if (highlighted_) s |= ControlStateHighlighted;
  if (!enabled_) s |= ControlStateDisabled;
  if (selected_) s |= ControlStateSelected;
  return s;
}

std::shared_ptr<View> Control::hitTest(Point point, const std::shared_ptr<Event>& event) {
  if (!enabled_) return nullptr;
  return View::hitTest(point, event);
}

bool Control::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
  return recognizer.view().get() == this || !recognizer.isKindOfClass("UITapGestureRecognizer");
}

void Control::touchesBegan(const TouchSet& touches, const std::shared_ptr<Event>&) {
  const Touch& touch = *touches.front();
  const Point p = touch.locationInView(this);
  tracking_ = beginTracking(touch, p);
  touchInside_ = true;
  setHighlighted(true);
  sendActionsForControlEvents(ControlEventTouchDown);
}

void Control::touchesMoved(const TouchSet& touches, const std::shared_ptr<Event>&) {
  const Touch& touch = *touches.front();
  const Point p = touch.locationInView(this);
  const bool inside = bounds().insetBy(-kTrackingSlack, -kTrackingSlack).contains(p);
  const bool was = touchInside_;
  touchInside_ = inside;
  setHighlighted(inside);
  if (tracking_) tracking_ = continueTracking(touch, p);
  unsigned events = inside ? ControlEventTouchDragInside : ControlEventTouchDragOutside;
  if (inside != was) events |= inside ? ControlEventTouchDragEnter : ControlEventTouchDragExit;
  sendActionsForControlEvents(events);
}

void Control::touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>&) {
  const Touch& touch = *touches.front();
  const Point p = touch.locationInView(this);
  touchInside_ = bounds().insetBy(-kTrackingSlack, -kTrackingSlack).contains(p);
  setHighlighted(false);
  if (tracking_) endTracking(&touch, p);
  tracking_ = false;
  sendActionsForControlEvents(touchInside_ ? ControlEventTouchUpInside : ControlEventTouchUpOutside);
  touchInside_ = false;
}

void Control::touchesCancelled(const TouchSet&, const std::shared_ptr<Event>&) {
  setHighlighted(false);
  if (tracking_) cancelTracking();
  tracking_ = false;
  touchInside_ = false;
  sendActionsForControlEvents(ControlEventTouchCancel);
}

}  // namespace plat
