#include "VMHelper/actions/native/VMKeyMFIAction.h"

#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/format/VMLayoutFormat.h"

namespace {
const VMAction::ClassRegistration kRegisterVMKeyMFIAction("VMKeyMFIAction");
}  // namespace

VMKeyMFIAction::VMKeyMFIAction() : VMNativeKeyAction("VMKeyMFIAction") {}

std::shared_ptr<VMAction> VMKeyMFIAction::fromLayout(VMLayoutEntry& entry) {
  auto action = std::make_shared<VMKeyMFIAction>();
  action->setMfiKeyId(VMLayoutFormat::integer(entry.parameters(), "mfikey"));
  return action;
}
