#include "VMHelper/actions/native/VMMouseMFIAction.h"

#include "VMHelper/format/VMLayoutFormat.h"

namespace {
const VMAction::ClassRegistration kRegisterVMMouseMFIAction("VMMouseMFIAction");
}  // namespace

VMMouseMFIAction::VMMouseMFIAction() : VMNativeMouseAction("VMMouseMFIAction") {}

std::shared_ptr<VMAction> VMMouseMFIAction::fromLayout(VMLayoutEntry& entry) {
  return readLayout(std::make_shared<VMMouseMFIAction>(), entry, VMLayoutFormat::kMfi);
}
