#include "VMHelper/device/VMVirturlElement.h"

#include "VMHelper/actions/VMAction.h"
#include "platform/foundation/Process.h"

namespace {
void registerSlots(plat::Process& process) {
  plat::Runtime& rt = process.runtime();
  rt.registerClass(VMVirturlElement::kElement);
  for (const char* role : {VMVirturlElement::kKey, VMVirturlElement::kCombineKey, VMVirturlElement::kStick,
                           VMVirturlElement::kMouse, VMVirturlElement::kMouseWheel, VMVirturlElement::kTouchpad})
    rt.registerClass(role, VMVirturlElement::kElement);
}
const plat::ProcessStartHook kRegisterSlots(registerSlots);
}  // namespace

VMVirturlElement::VMVirturlElement(std::string_view role) : plat::Object(role) {}

void VMVirturlElement::addAction(const std::shared_ptr<VMAction>& action) {
  if (action) actions_.push_back(action);
}

void VMVirturlElement::clearAllAction() {
  // Taken out first: an action's teardown must not find itself still bound.
  const std::vector<std::shared_ptr<VMAction>> released = std::move(actions_);
  actions_.clear();
  for (const auto& action : released) action->releseSelf();
}
