#include "SDK4iOS/VMGameController/Events/VMEvent.h"

#include "platform/foundation/Process.h"

namespace {
// The whole family at once, so that every superclass is known before its subclasses.
void registerEventClasses(plat::Process& process) {
  plat::Runtime& rt = process.runtime();
  rt.registerClass("VMEvent");
  for (const char* cls : {"VMKeyEvent", "VMStickEvent", "VMMouseEvent", "VMMouseWheelEvent", "VMTouchpadPointEvent",
                          "VMTouchpadOffsetEvent"})
    rt.registerClass(cls, "VMEvent");
  rt.registerClass("GKTouchEvent");
}
const plat::ProcessStartHook kRegisterEventClasses(registerEventClasses);
}  // namespace
