#include "VMHelper/actions/native/VMDpadGSAction.h"

namespace {
const VMAction::ClassRegistration kRegisterVMDpadGSAction("VMDpadGSAction");
}  // namespace

VMDpadGSAction::VMDpadGSAction() : VMNativeDpadAction("VMDpadGSAction") {}

std::shared_ptr<VMAction> VMDpadGSAction::fromLayout(VMLayoutEntry& entry) {
  return readLayout(std::make_shared<VMDpadGSAction>(), entry);
}
