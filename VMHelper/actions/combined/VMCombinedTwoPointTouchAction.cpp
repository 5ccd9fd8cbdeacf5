#include "VMHelper/actions/combined/VMCombinedTwoPointTouchAction.h"

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "VMHelper/layouts/VMLayoutEntry.h"
#include "platform/foundation/Process.h"

namespace {
// An action class of its own to the runtime: orders match exact class names.
const VMAction::ClassRegistration kRegister("VMCombinedTwoPointTouchAction");
}  // namespace

VMCombinedTwoPointTouchAction::VMCombinedTwoPointTouchAction()
    : VMKeyTwoPointTouchAction("VMCombinedTwoPointTouchAction") {}

std::shared_ptr<VMAction> VMCombinedTwoPointTouchAction::fromLayout(VMLayoutEntry& entry) {
  auto action = std::make_shared<VMCombinedTwoPointTouchAction>();
  action->readParameters(entry.parameters());
  action->setKeyId(entry.keyId());
  return action;
}

bool VMCombinedTwoPointTouchAction::acceptsKey(const VMKeyEvent& event) const { return event.keyType() == keyId_; }

double VMCombinedTwoPointTouchAction::coolDownSeconds() const { return 0.1; }

bool VMCombinedTwoPointTouchAction::opensPointerAfterDownTap() const { return true; }

void VMCombinedTwoPointTouchAction::describeProperties(Description& out) const {
  VMKeyTwoPointTouchAction::describeProperties(out);
  // The layout's table sets the key just before the re-touch switch.
  out.insertBefore("retouch", "keyId", keyId_);
}
