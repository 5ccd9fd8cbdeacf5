#include "VMHelper/actions/native/VMStickMfiAction.h"

namespace {
const VMAction::ClassRegistration kRegisterVMStickMfiAction("VMStickMfiAction");
}  // namespace

VMStickMfiAction::VMStickMfiAction() : VMNativeStickAction("VMStickMfiAction") {}

std::shared_ptr<VMAction> VMStickMfiAction::fromLayout(VMLayoutEntry& entry) {
  return readLayout(std::make_shared<VMStickMfiAction>(), entry);
}
