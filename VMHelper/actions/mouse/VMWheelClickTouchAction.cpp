#include "VMHelper/actions/mouse/VMWheelClickTouchAction.h"

#include "SDK4iOS/VMGameController/Events/VMEvent.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Process.h"

namespace {
// "setWheelClickPermission" reaches this class through the base's
// "setPermissions:", which the runtime finds on "VMAction".
const VMAction::ClassRegistration kRegisterVMWheelClickTouchAction("VMWheelClickTouchAction");
}  // namespace

VMWheelClickTouchAction::VMWheelClickTouchAction() : VMAction("VMWheelClickTouchAction") {}

std::shared_ptr<VMAction> VMWheelClickTouchAction::fromLayout(VMLayoutEntry& entry) {
  auto action = std::make_shared<VMWheelClickTouchAction>();
  action->setX(VMLayoutFormat::real(entry.parameters(), "x"));
  action->setY(VMLayoutFormat::real(entry.parameters(), "y"));
  return action;
}

void VMWheelClickTouchAction::processEvent(const std::shared_ptr<VMEvent>& event) {
  // The slot has already chosen the direction; every notch is one tap.
  if (!event || event->eventType() != VMEventType::MouseWheel) return;
  const plat::Point at{x_, y_};
  touch_ = touchPoint(at, touch_, plat::TouchPhase::Began);
  touchPoint(at, touch_, plat::TouchPhase::Ended);
}

void VMWheelClickTouchAction::describeProperties(Description& out) const { out.add("x", x_).add("y", y_); }
