#include "VMHelper/editor/VMTouchViewManager.h"

#include "VMHelper/core/VMHelper.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/layouts/VMTouchBluetoothManager.h"
#include "platform/foundation/Dispatch.h"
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
  ++toggleCount_;
  if (store->touchViewLoadST() == VMEditorLoadState::Loaded) {
    store->setTouchViewLoadST(VMEditorLoadState::Closed);
    // A release still under way drops the device after this; its end hands
    // the layout back instead.
    if (releasing_ == 0) sendTouchLoop();
    return;
  }
  store->setTouchViewLoadST(VMEditorLoadState::Loaded);
  // From now on events go to the editor, so a key held at this moment would
  // never see its release: the touch editor lifts every finger as it loads.
  ++releasing_;
  std::weak_ptr<VMTouchViewManager> weak = shared_from_this();
  VMHelper::sharedStore()->releaseTouch([weak] {
    plat::mainQueue().async([weak] {
      const auto self = weak.lock();
      if (!self) return;
      if (--self->releasing_ == 0 && VMTouchManager::sharedManager()->touchViewLoadST() != VMEditorLoadState::Loaded)
        self->sendTouchLoop();
    });
  });
}

void VMTouchViewManager::sendTouchLoop() {
  // Until the layout store exists, the layout to hand back on closing is the
  // one the root object last took.
  const auto root = VMHelper::sharedStore();
  const auto& handOver = VMDataManager::sharedManager()->updateConfigData();
  if (handOver && !root->configData().is_null()) handOver(root->configData(), root->dataType());
}

void VMTouchViewManager::deviceDidConnected(const plat::Notification& notification) { (void)notification; }
void VMTouchViewManager::deviceDidDisConnected(const plat::Notification& notification) { (void)notification; }

void VMTouchViewManager::touchDataDidSend(const plat::Json& record) { (void)record; }
void VMTouchViewManager::nativeDataDidSend() {}
