#include "VMHelper/actions/view/VMTouchpadFPSAction.h"

#include <utility>

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadOffsetEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadPointEvent.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Process.h"

namespace {

void registerTouchpadFps(plat::Process& process) {
  VMViewControlAction::registerOrders<VMTouchpadFPSAction>(process.runtime(), "VMTouchpadFPSAction");
}
const plat::ProcessStartHook kRegisterTouchpadFps(registerTouchpadFps);

// One pad feeds every instance: the last points are the pad's, kept apart for
// the two modes so that a switch never turns the gap between them into a step.
VMTouchpadFPSAction::PadPoint lastPointerPoint;
VMTouchpadFPSAction::PadPoint lastViewPoint;

}  // namespace

VMTouchpadFPSAction::VMTouchpadFPSAction() : VMPointerViewControlAction("VMTouchpadFPSAction") {}

std::shared_ptr<VMAction> VMTouchpadFPSAction::fromLayout(VMLayoutEntry& entry) {
  using F = VMLayoutFormat;
  const plat::Json& p = entry.parameters();
  auto action = std::make_shared<VMTouchpadFPSAction>();
  action->setModeSwitchKey(F::integer(p, "modeSwitchKey"));
  action->setMouseClickKey(F::integer(p, "mouseClickKey"));
  action->setMouse_v(F::real(p, "mouse_v"));
  action->readViewArea(p);
  action->readFireAimAndModes(p);
  return action;
}

VMTouchpadFPSAction::PadPoint VMTouchpadFPSAction::stepFrom(PadPoint& last, float x, float y, std::int64_t state) {
  PadPoint step;
  if (state == static_cast<std::int64_t>(VMTouchpadPointState::Moved))
    step = {(x - last.x) * kStepScale, (y - last.y) * kStepScale};
  last = {x, y};
  return step;
}

void VMTouchpadFPSAction::makeActive() { setUpPointerViewControl(mouse_v_); }

void VMTouchpadFPSAction::processEvent(const std::shared_ptr<VMEvent>& event) {
  if (!event) return;
  switch (event->eventType()) {
    case VMEventType::Key:
      if (const auto* key = dynamic_cast<const VMKeyEvent*>(event.get())) keyChanged(key->keyType(), key->pressed());
      break;
    case VMEventType::TouchpadPoint:
      if (const auto* point = dynamic_cast<const VMTouchpadPointEvent*>(event.get())) {
        // A paused view does not even follow the pad: its first step after
        // the pause is measured from the last point seen before it.
        if (isSpecialMode() && movePaused_) return;
        const auto state = static_cast<std::int64_t>(point->state());
        const PadPoint s = stepFrom(isSpecialMode() ? lastViewPoint : lastPointerPoint, point->x(), point->y(), state);
        step(s.x, s.y);
      }
      break;
    case VMEventType::TouchpadOffset:
      if (const auto* offset = dynamic_cast<const VMTouchpadOffsetEvent*>(event.get()))
        step(offset->x() * kStepScale, offset->y() * kStepScale);
      break;
    default:
      break;
  }
}

void VMTouchpadFPSAction::step(float dx, float dy) {
  // A finger resting on the pad (the first point of a contact, a lift) still
  // holds the view: the view touch is moved where it is and the auto
  // re-touch waits again.
  if (isSpecialMode())
    viewStep(dx, dy);
  else if (dx != 0 || dy != 0)
    movePointer(dx, dy, mouse_v_);
}

void VMTouchpadFPSAction::keyChanged(std::int64_t key, bool pressed) {
  if (key == modeSwitchKey_) {
    const bool pressedBefore = std::exchange(modeKeyPressed_, pressed);
    if (pressed || !pressedBefore) return;
    if (isSpecialMode())
      enterNormalMode();
    else
      enterSpecialMode();
    return;
  }
  pointerOrViewKey(key, pressed, mouseClickKey_);
}

void VMTouchpadFPSAction::closeBackpack() {
  speedBackToNormal();
  if (isSpecialMode())
    retouchPoint();
  else
    enterSpecialMode();
}

void VMTouchpadFPSAction::describeProperties(Description& out) const {
  out.add("modeSwitchKey", modeSwitchKey_).add("mouseClickKey", mouseClickKey_).add("mouse_v", mouse_v_);
  describeViewArea(out).add("mode", mode()).add("autoRetouchMode", autoRetouchMode());
}
