#include "VMHelper/actions/native/VMMouseGSAction.h"

#include "VMHelper/format/VMLayoutFormat.h"

namespace {
const VMAction::ClassRegistration kRegisterVMMouseGSAction("VMMouseGSAction");
}  // namespace

VMMouseGSAction::VMMouseGSAction() : VMNativeMouseAction("VMMouseGSAction") {}

std::shared_ptr<VMAction> VMMouseGSAction::fromLayout(VMLayoutEntry& entry) {
  return readLayout(std::make_shared<VMMouseGSAction>(), entry, VMLayoutFormat::kGs);
}
