#include "VMHelper/online/VMHotFixManager.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"

namespace {
void registerUpdater(plat::Process& process) { process.runtime().registerClass("VMHotFixManager"); }
const plat::ProcessStartHook kRegister(registerUpdater);
}  // namespace

VMHotFixManager::VMHotFixManager() : plat::Object("VMHotFixManager") {}

std::shared_ptr<VMHotFixManager> VMHotFixManager::sharedManager() {
  return plat::Process::current().singleton<VMHotFixManager>();
}

void VMHotFixManager::downloadScriptAndRun() {
  plat::logLine("VMHotFixManager: no patch server is set (the patch updater is not built yet); no patch is run");
}
