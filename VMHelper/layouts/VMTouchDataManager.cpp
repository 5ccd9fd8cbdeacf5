#include "VMHelper/layouts/VMTouchDataManager.h"

#include "platform/foundation/Process.h"

VMTouchDataManager::VMTouchDataManager() : plat::Object("VMTouchDataManager") {}

std::shared_ptr<VMTouchDataManager> VMTouchDataManager::sharedManager() {
  return plat::Process::current().singleton<VMTouchDataManager>();
}
