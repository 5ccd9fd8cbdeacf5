#include "VMHelper/actions/keys/VMKeyResetTouchAction.h"

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "VMHelper/actions/VMActionOrder.h"
#include "platform/foundation/Process.h"

namespace {
const VMAction::ClassRegistration kRegisterVMKeyResetTouchAction("VMKeyResetTouchAction");
}  // namespace

VMKeyResetTouchAction::VMKeyResetTouchAction() : VMAction("VMKeyResetTouchAction") {}

void VMKeyResetTouchAction::processEvent(const std::shared_ptr<VMEvent>& event) {
  if (!event || event->eventType() != VMEventType::Key) return;
  const auto* key = dynamic_cast<const VMKeyEvent*>(event.get());
  // Resetting on the release lets a held key do nothing until it lets go.
  if (!key || key->pressed()) return;
  sendOrder(VMActionOrder::kResetTouch);
}
