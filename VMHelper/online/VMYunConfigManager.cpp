#include "VMHelper/online/VMYunConfigManager.h"

#include "platform/foundation/Process.h"

std::shared_ptr<VMYunConfigManager> VMYunConfigManager::shareManager() {
  return plat::Process::current().singleton<VMYunConfigManager>();
}

void VMYunConfigManager::pushToYun(const plat::Json& userDatas) {
  (void)userDatas;
  ++pushCount_;
}

void VMYunConfigManager::pullToYun() {
  lastPullCode_ = 0;
  yunDatas_ = plat::Json::array();
}
