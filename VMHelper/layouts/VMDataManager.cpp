#include "VMHelper/layouts/VMDataManager.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"

namespace {
void registerHandOver(plat::Process& process) { process.runtime().registerClass("VMDataManager"); }
const plat::ProcessStartHook kRegister(registerHandOver);
}  // namespace

VMDataManager::VMDataManager() : plat::Object("VMDataManager") {}

std::shared_ptr<VMDataManager> VMDataManager::sharedManager() {
  return plat::Process::current().singleton<VMDataManager>();
}

void VMDataManager::sendData() {
  plat::logLine("VMDataManager: sendData: the layout store is not built yet; no layout is handed over");
}
