#include "VMHelper/emulation/VMControllerHooks.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"

namespace {
struct HookRequests {
  std::vector<std::string> names;
};

void note(const std::string& name) {
  plat::Process::current().singleton<HookRequests>()->names.push_back(name);
  plat::logLine(name + ": requested; the hook is not built yet");
}
}  // namespace

void hookGCController() { note("hookGCController"); }
void hookGSGamepad() { note("hookGSGamepad"); }

std::vector<std::string> requestedControllerHooks() {
  return plat::Process::current().singleton<HookRequests>()->names;
}
