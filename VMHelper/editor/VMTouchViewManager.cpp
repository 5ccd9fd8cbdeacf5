#include "VMHelper/editor/VMTouchViewManager.h"

#include "SDK4iOS/VMGameController/VMGameControllerManager.h"
#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMHelper.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/layouts/VMTouchBluetoothManager.h"
#include "VMHelper/layouts/VMTouchDataManager.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Values.h"

namespace {
void registerShell(plat::Process& process) { process.runtime().registerClass("VMTouchViewManager"); }
const plat::ProcessStartHook kRegisterShell(registerShell);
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
  center->addObserver(self, &VMTouchViewManager::deviceDidConnected, VMTouchBluetoothManager::kDeviceConnected);
  center->addObserver(self, &VMTouchViewManager::deviceDidDisConnected, VMTouchBluetoothManager::kDeviceDisconnected);
  auto handOver = VMDataManager::sharedManager();
  handOver->setDelegate(std::static_pointer_cast<VMDataManagerDelegate>(self));
  handOver->sendData();
  std::weak_ptr<VMTouchViewManager> weak = self;
  plat::Timer::scheduled(kShowTouchDelay, false, [weak](plat::Timer&) {
    if (auto shell = weak.lock()) shell->showTouch();
  });
}

void VMTouchViewManager::showTouch() {
  if (ballShown_) return;
  ballShown_ = true;
  // A ball the player hid in an earlier run shows again: without it there
  // would be no way into the editor.
  VMTouchManager::sharedManager()->setFloatingBallHide(false);
  auto ball = VMFloatingBall::sharedInstance();
  ball->setDelegate(std::static_pointer_cast<VMFloatingBallDelegate>(shared_from_this()));
  ball->showFloatingBall();
  changeFloatingBallImage();
  auto center = plat::NotificationCenter::defaultCenter();
  auto self = shared_from_this();
  center->addObserver(self, &VMTouchViewManager::openOrCloserRootViewController,
                      VMTouchBluetoothManager::kRequestOpenSettingView);
  center->addObserver(self, &VMTouchViewManager::openOrCloserRootViewController, kRequestCloseSettigView);
}

void VMTouchViewManager::changeFloatingBallImage() {
  // The icon view exists once the ball has been shown.
  if (!ballShown_) return;
  const bool connected = !VMGameControllerManager::sharedManager()->connectedControllerInfo().empty();
  VMFloatingBall::sharedInstance()->navigationController()->contentItem()->setIcon(
      VMBundle::imageNamed(connected ? kConnectedIcon : kDisconnectedIcon));
}

void VMTouchViewManager::assTouchdidSpread() { openOrCloserRootViewController(plat::Notification()); }

void VMTouchViewManager::openOrCloserRootViewController(const plat::Notification& notification) {
  (void)notification;
  auto store = VMTouchManager::sharedManager();
  auto ball = VMFloatingBall::sharedInstance();
  ++toggleCount_;
  if (store->touchViewLoadST() == VMEditorLoadState::Loaded) {
    store->setTouchViewLoadST(VMEditorLoadState::Closed);
    ball->hide(false);
    ball->showBig();
    ball->beginTimer();
    // A release still under way drops the device after this; its end hands
    // the layout back instead.
    if (releasing_ == 0) sendTouchLoop();
    return;
  }
  store->setTouchViewLoadST(VMEditorLoadState::Loaded);
  ball->stopTimer();
  ball->hide(true);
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
  // The store's current layout once it has one; before that (a layout given
  // from outside, as the simulator's --layout) the one the root object took.
  if (!VMTouchDataManager::sharedManager()->currentDataDict().is_null()) {
    VMDataManager::sharedManager()->sendTouchLoop();
    return;
  }
  const auto root = VMHelper::sharedStore();
  const auto& handOver = VMDataManager::sharedManager()->updateConfigData();
  if (handOver && !root->configData().is_null()) handOver(root->configData(), root->dataType());
}

void VMTouchViewManager::deviceDidConnected(const plat::Notification& notification) {
  changeFloatingBallImage();
  // In native mode the assignment of the first controller's family goes over
  // once it connects; the touch layout's own load already waits for one.
  if (VMTouchManager::sharedManager()->gameKind() == VMGameKind::Touches) return;
  if (VMTouchManager::sharedManager()->touchViewLoadST() == VMEditorLoadState::Loaded) return;
  const plat::Json connected = VMTouchBluetoothManager::sharedManager()->connectedController();
  const plat::Json* info = notification.object.get<plat::Json>();
  if (connected.empty() || !info ||
      plat::stringFor(connected.front(), "deviceId") != plat::stringFor(*info, "deviceId"))
    return;
  VMDataManager::sharedManager()->sendData();
}
void VMTouchViewManager::deviceDidDisConnected(const plat::Notification& notification) {
  (void)notification;
  changeFloatingBallImage();
}

void VMTouchViewManager::touchDataDidSend(const plat::Json& record) { (void)record; }
void VMTouchViewManager::nativeDataDidSend() {}
