#include "SDK4iOS/VMGameController/VMGameControllerManager.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"

namespace {
void registerFacade(plat::Process& process) { process.runtime().registerClass("VMGameControllerManager"); }
const plat::ProcessStartHook kRegister(registerFacade);
}  // namespace

VMGameControllerManager::VMGameControllerManager() : plat::Object("VMGameControllerManager") {}

std::shared_ptr<VMGameControllerManager> VMGameControllerManager::sharedManager() {
  return plat::Process::current().singleton<VMGameControllerManager>();
}

void VMGameControllerManager::startConnectController() {
  plat::logLine(
      "VMGameControllerManager: startConnectController: the device link is not built yet; nothing is scanned");
}

void VMGameControllerManager::stopScanAndDisConnectController() {
  plat::logLine(
      "VMGameControllerManager: stopScanAndDisConnectController: the device link is not built yet; nothing is "
      "connected");
}

plat::Json VMGameControllerManager::connectedControllerInfo() const { return plat::Json::array(); }

void VMGameControllerManager::setTouchpadMode(std::int64_t mode) {
  // No touchpad gamepad can be connected yet, so there is nobody to ask.
  (void)mode;
}
