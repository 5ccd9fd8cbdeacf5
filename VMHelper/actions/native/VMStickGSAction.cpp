#include "VMHelper/actions/native/VMStickGSAction.h"

namespace {
const VMAction::ClassRegistration kRegisterVMStickGSAction("VMStickGSAction");
}  // namespace

VMStickGSAction::VMStickGSAction() : VMNativeStickAction("VMStickGSAction") {}

std::shared_ptr<VMAction> VMStickGSAction::fromLayout(VMLayoutEntry& entry) {
  return readLayout(std::make_shared<VMStickGSAction>(), entry);
}
