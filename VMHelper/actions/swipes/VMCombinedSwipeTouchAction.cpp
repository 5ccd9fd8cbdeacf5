#include "VMHelper/actions/swipes/VMCombinedSwipeTouchAction.h"

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "platform/foundation/Process.h"

namespace {
// An action class of its own to the runtime: orders match exact class names.
const VMAction::ClassRegistration kRegisterVMCombinedSwipeTouchAction("VMCombinedSwipeTouchAction");
}  // namespace

VMCombinedSwipeTouchAction::VMCombinedSwipeTouchAction() : VMKeySwipeTouchAction("VMCombinedSwipeTouchAction") {}

std::shared_ptr<VMAction> VMCombinedSwipeTouchAction::fromLayout(VMLayoutEntry& entry) {
  auto action = std::make_shared<VMCombinedSwipeTouchAction>();
  readSwipe(*action, entry);
  action->setKeyId(entry.keyId());
  return action;
}

bool VMCombinedSwipeTouchAction::startsSwipe(const VMEvent& event) const {
  const auto* key = dynamic_cast<const VMKeyEvent*>(&event);
  return key && key->keyType() == keyId_ && VMKeySwipeTouchAction::startsSwipe(event);
}

void VMCombinedSwipeTouchAction::describeProperties(Description& out) const {
  VMKeySwipeTouchAction::describeProperties(out);
  out.add("keyId", keyId_);
}
