#include "VMHelper/actions/swipes/VMWheelSwipeTouchAction.h"

#include "SDK4iOS/VMGameController/Events/VMEvent.h"
#include "platform/foundation/Process.h"

namespace {
const VMAction::ClassRegistration kRegisterVMWheelSwipeTouchAction("VMWheelSwipeTouchAction");
}  // namespace

VMWheelSwipeTouchAction::VMWheelSwipeTouchAction() : VMKeySwipeTouchAction("VMWheelSwipeTouchAction") {}

std::shared_ptr<VMAction> VMWheelSwipeTouchAction::fromLayout(VMLayoutEntry& entry) {
  auto action = std::make_shared<VMWheelSwipeTouchAction>();
  readSwipe(*action, entry);
  return action;
}

bool VMWheelSwipeTouchAction::startsSwipe(const VMEvent& event) const {
  // The slot has already chosen the direction.
  return event.eventType() == VMEventType::MouseWheel;
}
