#include "SDK4iOS/VMGameController/VMGameControllerManager.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Values.h"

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

plat::Json VMGameControllerManager::connectedControllerInfo() const { return connected_; }

void VMGameControllerManager::controllerDidConnect(const plat::Json& info) {
  if (!info.is_object()) return;
  const std::string deviceId = plat::stringFor(info, "deviceId");
  for (const auto& known : connected_)
    if (plat::stringFor(known, "deviceId") == deviceId) return;
  connected_.push_back(info);
  if (auto listener = delegate()) listener->didControllerConnected(info);
}

void VMGameControllerManager::controllerDidDisconnect(const std::string& deviceId) {
  for (auto it = connected_.begin(); it != connected_.end(); ++it) {
    if (plat::stringFor(*it, "deviceId") != deviceId) continue;
    const plat::Json info = *it;
    connected_.erase(it);
    if (auto listener = delegate()) listener->didControllerDisconnected(info);
    return;
  }
}

void VMGameControllerManager::setTouchpadMode(std::int64_t mode) {
  // No touchpad gamepad can be connected yet, so there is nobody to ask.
  (void)mode;
}
