#include "VMHelper/editor/VMTouchViewManager.h"

#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/layouts/VMTouchBluetoothManager.h"
#include "platform/foundation/Process.h"

namespace {
void registerShell(plat::Process& process) { process.runtime().registerClass("VMTouchViewManager"); }
const plat::ProcessStartHook kRegister(registerShell);
}  // namespace

VMTouchViewManager::VMTouchViewManager() : plat::Object("VMTouchViewManager") {}

std::shared_ptr<VMTouchViewManager> VMTouchViewManager::sharedManager() {
  return plat::Process::current().singleton<VMTouchViewManager>([] {
    auto shell = std::make_shared<VMTouchViewManager>();
    shell->setUp();
    return shell;
  });
}

void VMTouchViewManager::setUp() {
  auto center = plat::NotificationCenter::defaultCenter();
  auto self = shared_from_this();
  center->addObserver(self, &VMTouchViewManager::openOrCloserRootViewController,
                      VMTouchBluetoothManager::kRequestOpenSettingView);
  center->addObserver(self, &VMTouchViewManager::deviceDidConnected, VMTouchBluetoothManager::kDeviceConnected);
  center->addObserver(self, &VMTouchViewManager::deviceDidDisConnected, VMTouchBluetoothManager::kDeviceDisconnected);
  auto handOver = VMDataManager::sharedManager();
  handOver->setDelegate(std::static_pointer_cast<VMDataManagerDelegate>(self));
  handOver->sendData();
}

void VMTouchViewManager::openOrCloserRootViewController(const plat::Notification& notification) {
  (void)notification;
  auto store = VMTouchManager::sharedManager();
  store->setTouchViewLoadST(store->touchViewLoadST() == VMEditorLoadState::Loaded ? VMEditorLoadState::Closed
                                                                                  : VMEditorLoadState::Loaded);
  ++toggleCount_;
}

void VMTouchViewManager::deviceDidConnected(const plat::Notification& notification) { (void)notification; }
void VMTouchViewManager::deviceDidDisConnected(const plat::Notification& notification) { (void)notification; }

void VMTouchViewManager::touchDataDidSend(const plat::Json& record) { (void)record; }
void VMTouchViewManager::nativeDataDidSend() {}
