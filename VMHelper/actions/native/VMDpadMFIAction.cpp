#include "VMHelper/actions/native/VMDpadMFIAction.h"

namespace {
const VMAction::ClassRegistration kRegisterVMDpadMFIAction("VMDpadMFIAction");
}  // namespace

VMDpadMFIAction::VMDpadMFIAction() : VMNativeDpadAction("VMDpadMFIAction") {}

std::shared_ptr<VMAction> VMDpadMFIAction::fromLayout(VMLayoutEntry& entry) {
  return readLayout(std::make_shared<VMDpadMFIAction>(), entry);
}
