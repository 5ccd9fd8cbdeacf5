#include "VMHelper/actions/combined/VMCombinedTwoPointTouchAction.h"

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "platform/foundation/Process.h"

namespace {
// An action class of its own to the runtime: orders match exact class names.
const VMAction::ClassRegistration kRegisterVMCombinedTwoPointTouchAction("VMCombinedTwoPointTouchAction");
}  // namespace

VMCombinedTwoPointTouchAction::VMCombinedTwoPointTouchAction() : VMCombinedKeyAction("VMCombinedTwoPointTouchAction") {}

std::shared_ptr<VMAction> VMCombinedTwoPointTouchAction::fromLayout(VMLayoutEntry& entry) {
  auto action = std::make_shared<VMCombinedTwoPointTouchAction>();
  action->readParameters(entry.parameters());
  action->setKeyId(entry.keyId());
  return action;
}

double VMCombinedTwoPointTouchAction::coolDownSeconds() const { return 0.1; }

bool VMCombinedTwoPointTouchAction::opensPointerAfterDownTap() const { return true; }
