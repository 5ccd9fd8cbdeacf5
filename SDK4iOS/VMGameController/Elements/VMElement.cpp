#include "SDK4iOS/VMGameController/Elements/VMElement.h"

#include "platform/foundation/Process.h"

namespace {
// The whole family at once, so that every superclass is known before its subclasses.
void registerElementClasses(plat::Process& process) {
  plat::Runtime& rt = process.runtime();
  rt.registerClass("VMElement");
  for (const char* cls : {"VMButton", "VMStick", "VMWheel", "VMTouchpad"}) rt.registerClass(cls, "VMElement");
  for (const char* cls : {"VMVexStick", "VMNVex2Stick", "VMQ1Stick", "VMMFIStick", "LenovoGW8Stick", "VMW5Stick"})
    rt.registerClass(cls, "VMStick");
}
const plat::ProcessStartHook kRegisterElementClasses(registerElementClasses);
}  // namespace

VMElement::VMElement() : VMElement("VMElement") {}

VMElement::VMElement(std::string_view className) : plat::Object(className) {}

void VMElement::send(const std::shared_ptr<VMEvent>& event) const {
  if (auto d = delegate()) d->onVMEvent(event);
}
