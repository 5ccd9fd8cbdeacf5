#include "VMHelper/actions/combined/VMCombinedNormalTouchAction.h"

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "platform/foundation/Process.h"

namespace {
// To the runtime it is an action class of its own: orders tell classes apart
// by exact name, and none is meant for the plain key's subclasses.
const VMAction::ClassRegistration kRegisterVMCombinedNormalTouchAction("VMCombinedNormalTouchAction");
}  // namespace

VMCombinedNormalTouchAction::VMCombinedNormalTouchAction() : VMCombinedKeyAction("VMCombinedNormalTouchAction") {}

std::shared_ptr<VMAction> VMCombinedNormalTouchAction::fromLayout(VMLayoutEntry& entry) {
  auto action = std::make_shared<VMCombinedNormalTouchAction>();
  // The point stands in the parameters themselves, not in "down".
  action->readParameters(entry.parameters(), entry.parameters());
  action->setKeyId(entry.keyId());
  return action;
}
