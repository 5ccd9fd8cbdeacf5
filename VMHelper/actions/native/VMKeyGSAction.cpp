#include "VMHelper/actions/native/VMKeyGSAction.h"

#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/format/VMLayoutFormat.h"

namespace {
const VMAction::ClassRegistration kRegisterVMKeyGSAction("VMKeyGSAction");
}  // namespace

VMKeyGSAction::VMKeyGSAction() : VMNativeKeyAction("VMKeyGSAction") {}

std::shared_ptr<VMAction> VMKeyGSAction::fromLayout(VMLayoutEntry& entry) {
  auto action = std::make_shared<VMKeyGSAction>();
  action->setGsKeyId(VMLayoutFormat::integer(entry.parameters(), "gskey"));
  return action;
}
