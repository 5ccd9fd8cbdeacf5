#include "VMHelper/layouts/VMTouchBluetoothManager.h"

#include <cstdint>

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Process.h"

namespace {
void registerBridge(plat::Process& process) { process.runtime().registerClass("VMTouchBluetoothManager"); }
const plat::ProcessStartHook kRegister(registerBridge);
}  // namespace

VMTouchBluetoothManager::VMTouchBluetoothManager() : plat::Object("VMTouchBluetoothManager") {}

std::shared_ptr<VMTouchBluetoothManager> VMTouchBluetoothManager::sharedManager() {
  return plat::Process::current().singleton<VMTouchBluetoothManager>();
}

void VMTouchBluetoothManager::receiveSelectAndStart() {
  plat::NotificationCenter::defaultCenter()->post(kRequestOpenSettingView);
}

void VMTouchBluetoothManager::receiveControllerConnected(const plat::Json& info) {
  plat::NotificationCenter::defaultCenter()->post(kDeviceConnected, plat::Id::value(info));
}

void VMTouchBluetoothManager::receiveControllerDisconnected(const plat::Json& info) {
  plat::NotificationCenter::defaultCenter()->post(kDeviceDisconnected, plat::Id::value(info));
}

void VMTouchBluetoothManager::receiveEvent(const std::shared_ptr<VMEvent>& event) {
  if (!event || event->eventType() != VMEventType::Key) return;
  const auto* key = dynamic_cast<const VMKeyEvent*>(event.get());
  if (key && key->pressed())
    plat::NotificationCenter::defaultCenter()->post(kKeyEventPress, plat::Id::value<std::int64_t>(key->keyType()));
}
