#include "VMHelper/editor/VMTouchViewManager.h"

#include <cstdint>
#include <utility>

#include "SDK4iOS/VMGameController/Link/VMTarnIntervalTest.h"
#include "SDK4iOS/VMGameController/VMGameControllerManager.h"
#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMHelper.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/editor/VMButtonDisplayView.h"
#include "VMHelper/editor/VMFloatingBallItemView.h"
#include "VMHelper/editor/screens/VMNoDeviceViewController.h"
#include "VMHelper/editor/screens/VMTabBarViewController.h"
#include "VMHelper/layouts/VMMFIItemManager.h"
#include "VMHelper/layouts/VMTouchBluetoothManager.h"
#include "VMHelper/layouts/VMTouchDataManager.h"
#include "VMHelper/online/VMPushMessageManager.h"
#include "VMHelper/online/VMYunConfigManager.h"
#include "VMHelper/views/VMAlertView.h"
#include "VMHelper/views/VMCAlertView.h"
#include "VMHelper/views/VMNoStateBarWindow.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Values.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace {
void registerShell(plat::Process& process) { process.runtime().registerClass("VMTouchViewManager"); }
const plat::ProcessStartHook kRegisterShell(registerShell);

// The landscape frame (longer side wide) and the portrait one of the main screen.
struct ScreenFrames {
  plat::Rect landscape;
  plat::Rect portrait;
};
ScreenFrames screenFrames() {
  const plat::Size size = plat::Screen::mainScreen()->bounds().size;
  const double w = std::max(size.width, size.height);
  const double h = std::min(size.width, size.height);
  return {plat::Rect::make(0, 0, w, h), plat::Rect::make(0, 0, h, w)};
}

// The tab that shows an output mode is the mode the game gets when the
// editor closes: a mode not stored keeps its tab, and says so.
void tellModeNotSwitched() {
  VMCAlertView::initWithTitle(VMLocalizedString(VMTouchViewManager::kModeNotSwitchedTitle),
                              VMLocalizedString(VMTouchViewManager::kModeNotSwitchedMessage),
                              {VMLocalizedString("确定")}, nullptr)
      ->show([](std::int64_t) {});
}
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
  VMYunConfigManager::sharedManager();
  auto center = plat::NotificationCenter::defaultCenter();
  auto self = shared_from_this();
  center->addObserver(self, &VMTouchViewManager::handleStatusBarOrientationChange,
                      plat::Application::kDidChangeStatusBarOrientationNotification);
  center->addObserver(self, &VMTouchViewManager::deviceDidConnected, VMTouchBluetoothManager::kDeviceConnected);
  center->addObserver(self, &VMTouchViewManager::deviceDidDisConnected, VMTouchBluetoothManager::kDeviceDisconnected);
  center->addObserver(self, &VMTouchViewManager::bluetoothError, VMGameControllerManager::kBLENotEnableNotification);
  touchManager_ = VMTouchManager::sharedManager();
  keyDisplayView_ = std::make_shared<VMButtonDisplayView>(screenFrames().landscape);
  auto handOver = VMDataManager::sharedManager();
  handOver->setDelegate(std::static_pointer_cast<VMDataManagerDelegate>(self));
  handOver->sendData();
  center->addObserver(self, &VMTouchViewManager::tarnError, VMTarnIntervalTest::kErrorNotification);
  std::weak_ptr<VMTouchViewManager> weak = self;
  plat::Timer::scheduled(kShowTouchDelay, false, [weak](plat::Timer&) {
    if (auto shell = weak.lock()) shell->showTouch();
  });
}

void VMTouchViewManager::showTouch() {
  if (ballShown_) return;
  ballShown_ = true;
  // A ball the player hid in an earlier run shows again: without it there
  // would be no way into the editor. Shown for this run even when the file
  // cannot be written.
  if (!touchManager_->setFloatingBallHide(false)) touchManager_->forgetFloatingBallHide();
  resetKeyWindowViewFrame();
  auto ball = VMFloatingBall::sharedInstance();
  ball->setDelegate(std::static_pointer_cast<VMFloatingBallDelegate>(shared_from_this()));
  ball->showFloatingBall();
  changeFloatingBallImage();
  auto center = plat::NotificationCenter::defaultCenter();
  auto self = shared_from_this();
  for (const char* name : {VMTouchBluetoothManager::kRequestOpenSettingView, kRequestCloseSettigView})
    center->addObserver(self, &VMTouchViewManager::toggleObserved, name);
}

void VMTouchViewManager::toggleObserved(const plat::Notification& notification) {
  (void)notification;
  openOrCloserRootViewController();
}

void VMTouchViewManager::changeFloatingBallImage() {
  // The icon view exists once the ball has been shown.
  if (!ballShown_) return;
  const bool connected = VMTouchBluetoothManager::sharedManager()->isConnectedController();
  VMFloatingBall::sharedInstance()->navigationController()->contentItem()->setIcon(
      VMFloatingBallItemView::iconNamed(connected ? kConnectedIcon : kDisconnectedIcon));
}

void VMTouchViewManager::assTouchdidSpread() { openOrCloserRootViewController(); }

void VMTouchViewManager::openOrCloserRootViewController() {
  const VMEditorLoadState state = touchManager_->touchViewLoadST();
  if (!touchSettingWidows_) {
    if (state == VMEditorLoadState::Closed) open();
    return;
  }
  // Still opening: the screen has not released the mapping yet.
  if (state == VMEditorLoadState::Loaded) close();
}

void VMTouchViewManager::open() {
  resetKeyWindowViewFrame();
  keyDisplayView_->resetView();
  touchManager_->setTouchViewLoadST(VMEditorLoadState::Opening);
  auto ball = VMFloatingBall::sharedInstance();
  ball->stopTimer();
  releaseMapping();
  auto app = plat::Application::sharedApplication();
  appWindow_ = app->keyWindow();

  touchSettingWidows_ = std::make_shared<VMNoStateBarWindow>(plat::Screen::mainScreen()->bounds());
  touchSettingWidows_->setWindowLevel(plat::kWindowLevelStatusBar);
  touchSettingWidows_->setIsTouchWindow(true);
  tb_ = std::make_shared<VMTabBarViewController>();
  touchSettingWidows_->setRootViewController(tb_);

  auto self = shared_from_this();
  auto touchEditor = std::make_shared<VMTouchViewController>();
  touchEditor->setDelegate(std::static_pointer_cast<VMTouchViewControllerDelegate>(self));
  auto nativeScreen = std::make_shared<VMMFIViewController>();
  nativeScreen->setDelegate(std::static_pointer_cast<VMMFIViewControllerDelegate>(self));
  tb_->setViewControllers({std::make_shared<VMNoDeviceViewController>(), touchEditor, nativeScreen});
  if (!VMTouchBluetoothManager::sharedManager()->isConnectedController())
    tb_->setSelectedIndex(VMTabBarViewController::kNoDeviceTab);
  else if (touchManager_->gameKind() != VMGameKind::Touches)
    tb_->setSelectedIndex(VMTabBarViewController::kNativeTab);
  else
    tb_->setSelectedIndex(VMTabBarViewController::kTouchTab);

  touchSettingWidows_->makeKeyAndVisible();
  showTipAlert();
  ball->hide(true);
}

void VMTouchViewManager::close() {
  if (const auto& block = touchManager_->windowWillClosedBlock()) block();
  // Left in the middle of an item's or the settings' edit: what the player
  // changed is kept as the auto-save layout.
  VMTouchViewController::storeEditsOfOpenScreens();

  // The tab screens present the load, save-as, settings and item screens
  // themselves: those go too, and a name field's keyboard with them, which
  // would else stay over the game and take the player's fingers.
  for (const auto& screen : tb_->viewControllers())
    if (screen->presentedViewController()) screen->dismissViewControllerAnimated(false);
  if (tb_->presentedViewController()) tb_->dismissViewControllerAnimated(false);
  tb_.reset();
  touchSettingWidows_->setHidden(true);
  touchSettingWidows_->resignKeyWindow();
  touchSettingWidows_.reset();
  if (appWindow_) appWindow_->makeKeyAndVisible();
  // Handed over only now that the game's window is key again: a game whose
  // window is of a class of its own gets the library's touches in the key
  // window, and the fingers the new layout puts down at once (a mouse's view
  // control) would go to the editor's window, gone a moment later. A release
  // still under way would drop the device after the hand-over: its end
  // hands the layout back instead.
  if (releasing_ == 0) sendTouchLoop();

  auto ball = VMFloatingBall::sharedInstance();
  ball->hide(false);
  ball->showBig();
  ball->beginTimer();
  touchManager_->setTouchViewLoadST(VMEditorLoadState::Closed);
}

void VMTouchViewManager::releaseMapping() {
  ++releasing_;
  std::weak_ptr<VMTouchViewManager> weak = shared_from_this();
  VMHelper::sharedStore()->releaseTouch([weak] {
    plat::mainQueue().async([weak] {
      const auto self = weak.lock();
      if (!self) return;
      if (--self->releasing_ == 0 && !self->touchSettingWidows_) self->sendTouchLoop();
    });
  });
}

void VMTouchViewManager::sendTouchLoop() {
  // The store's current layout once it has one, in a native mode the
  // assignment once its rows are loaded (it does not wait for a layout);
  // before either (a layout given from outside, as the simulator's --layout)
  // the one the root object took.
  const bool assignment =
      touchManager_->gameKind() != VMGameKind::Touches && !VMMFIItemManager::sharedManager()->dataArray().empty();
  if (assignment || !VMTouchDataManager::sharedManager()->currentDataDict().is_null()) {
    VMDataManager::sharedManager()->sendTouchLoop();
    return;
  }
  const auto root = VMHelper::sharedStore();
  const auto& handOver = VMDataManager::sharedManager()->updateConfigData();
  if (handOver && !root->configData().is_null()) handOver(root->configData(), root->dataType());
}

void VMTouchViewManager::selectTab(std::size_t index) {
  if (tb_) tb_->setSelectedIndex(index);
}

void VMTouchViewManager::showTipAlert() {
  if (touchManager_->isCF()) {
    // Shown one after the other: the native-mode tip lies above the first-launch one.
    if (touchManager_->isFirstLaunch()) VMCFTips::showFirstLaunchTip(kTipTitle);
    if (!touchManager_->alertNotPrompt(kNativeTipFlag)) VMCFTips::showNativeModeTip(kTipTitle);
  }
  // The announcement comes once per process, at the first opening.
  if (askedForAnnouncement_) return;
  askedForAnnouncement_ = true;
  VMPushMessageManager::sharedManager()->newMessage();
}

void VMTouchViewManager::deviceDidConnected(const plat::Notification& notification) {
  changeFloatingBallImage();
  auto bridge = VMTouchBluetoothManager::sharedManager();
  const plat::Json connected = bridge->connectedController();
  const plat::Json* info = notification.object.get<plat::Json>();
  // Only the first controller of the list decides what the editor shows.
  if (!connected.empty() && info &&
      plat::stringFor(connected.front(), "deviceId") == plat::stringFor(*info, "deviceId")) {
    const bool open = touchSettingWidows_ != nullptr;
    if (touchManager_->gameKind() != VMGameKind::Touches) {
      if (open) {
        selectTab(VMTabBarViewController::kNativeTab);
        if (auto screen = std::dynamic_pointer_cast<VMMFIViewController>(tb_->selectedViewController()))
          screen->loadData();
      } else {
        const auto assignment = VMMFIItemManager::sharedManager();
        const std::string family = assignment->chip();
        VMDataManager::sharedManager()->sendData();
        // The running device refuses that hand-over and rebuilds the
        // assignment of the family that connected before: a pad of another
        // family would drive the game by keys it does not have. Released,
        // the device takes this family's at the release's end.
        if (!family.empty() && assignment->chip() != family && !assignment->dataArray().empty() &&
            VMHelper::sharedStore()->device())
          releaseMapping();
      }
    } else if (open) {
      selectTab(VMTabBarViewController::kTouchTab);
      if (auto editor = std::dynamic_pointer_cast<VMTouchViewController>(tb_->selectedViewController()))
        editor->reloadView();
    } else {
      // A controller of another kind may have come: its own layout goes over.
      controllerHandOver_ = true;
      VMDataManager::sharedManager()->sendData();
    }
  }
  if (!bridge->isConnectedController() && touchSettingWidows_) selectTab(VMTabBarViewController::kNoDeviceTab);
}

void VMTouchViewManager::deviceDidDisConnected(const plat::Notification& notification) {
  (void)notification;
  keyDisplayView_->clearView();
  changeFloatingBallImage();
  const bool stillConnected = VMTouchBluetoothManager::sharedManager()->isConnectedController();
  if (stillConnected && touchManager_->gameKind() == VMGameKind::Touches) {
    if (touchSettingWidows_ && tb_->selectedIndex() == VMTabBarViewController::kTouchTab) {
      if (auto editor = std::dynamic_pointer_cast<VMTouchViewController>(tb_->selectedViewController()))
        editor->reloadView();
    } else {
      // The controller left over may be of another kind: its own layout goes over.
      controllerHandOver_ = true;
      VMDataManager::sharedManager()->sendData();
    }
  }
  // The native page's rows are the first controller's family: when the one
  // that left was first, the rows of the one first now take their place, or
  // every key of it would be refused for a pad no longer there.
  if (stillConnected && touchSettingWidows_ && touchManager_->gameKind() != VMGameKind::Touches &&
      !VMMFIItemManager::sharedManager()->holdsTheFirstController())
    if (auto screen = std::dynamic_pointer_cast<VMMFIViewController>(tb_->selectedViewController())) screen->loadData();
  if (!stillConnected && touchSettingWidows_) selectTab(VMTabBarViewController::kNoDeviceTab);
}

void VMTouchViewManager::bluetoothError(const plat::Notification& notification) {
  (void)notification;
  plat::mainQueue().async([] {
    VMAlertView::sharedAlert()->showSuccessUnderNavigationBar(VMLocalizedString(kBluetoothNotice),
                                                              kBluetoothNoticeSeconds);
  });
}

void VMTouchViewManager::handleStatusBarOrientationChange(const plat::Notification& notification) {
  (void)notification;
  keepLandscape(true);
}

void VMTouchViewManager::resetKeyWindowViewFrame() { keepLandscape(false); }

void VMTouchViewManager::keepLandscape(bool always) {
  // That game turns itself; frames set here would fight it.
  if (touchManager_->isWDSJ()) {
    plat::log("不处理方向");
    return;
  }
  auto app = plat::Application::sharedApplication();
  switch (app->statusBarOrientation()) {
    case plat::InterfaceOrientation::Portrait:
      interfaceOrientation(static_cast<long>(plat::InterfaceOrientation::LandscapeRight));
      return;
    case plat::InterfaceOrientation::LandscapeRight:
      break;
    default:
      return;
  }
  const ScreenFrames frames = screenFrames();
  auto keyWindow = app->keyWindow();
  if (!keyWindow) return;
  if (keyWindow->frame() == frames.portrait) keyWindow->setFrame(frames.landscape);
  auto root = keyWindow->rootViewController();
  if (!root || !root->isViewLoaded()) return;
  auto view = root->view();
  if (always || view->frame() == frames.portrait) {
    view->setFrame(frames.landscape);
    view->setNeedsLayout();
    view->layoutIfNeeded();
  }
  for (const auto& subview : view->subviews())
    if (subview->frame() == frames.portrait) subview->setFrame(frames.landscape);
}

void VMTouchViewManager::interfaceOrientation(long orientation) {
  auto device = plat::Device::currentDevice();
  const auto& runtime = plat::runtime();
  if (!runtime.respondsTo(device->className(), plat::Device::kSetOrientationSelector)) return;
  runtime.send<plat::Device::SetOrientationSig>(device.get(), plat::Device::kSetOrientationSelector, orientation);
}

void VMTouchViewManager::touchDataDidSend(const plat::Json& record) {
  keyDisplayView_->showKey();
  if (!std::exchange(controllerHandOver_, false) || touchSettingWidows_) return;
  // The running device refused the layout of the controller that connected
  // (or of the one left when the first went) and recompiled the one it had: a
  // controller of another kind (a mouse after a pad) would drive the game by
  // keys and moves it does not have.
  // Released, the device takes this kind's layout at the release's end.
  const auto root = VMHelper::sharedStore();
  const std::string running = plat::stringFor(plat::valueFor(root->configData(), "info"), "kind");
  if (!root->device() || running.empty() || running == plat::stringFor(plat::valueFor(record, "info"), "kind")) return;
  releaseMapping();
}

void VMTouchViewManager::nativeDataDidSend() { keyDisplayView_->clearView(); }

void VMTouchViewManager::touchViewControllerChangeToNative(VMTouchViewController& sender) {
  (void)sender;
  if (!touchManager_->setGameKind(touchManager_->gameRealKind())) {
    tellModeNotSwitched();
    return;
  }
  selectTab(VMTabBarViewController::kNativeTab);
}

void VMTouchViewManager::mfiViewControllerChangeToTouch(VMMFIViewController& sender) {
  (void)sender;
  if (!touchManager_->setGameKind(VMGameKind::Touches)) {
    tellModeNotSwitched();
    return;
  }
  // Chosen from a menu that stayed when the pad went, the touch editor would
  // wait behind its spinner for a controller, with nothing to close the
  // editor by; the no-device page stands in until one connects, which then
  // brings the touch editor.
  const bool connected = VMTouchBluetoothManager::sharedManager()->isConnectedController();
  selectTab(connected ? VMTabBarViewController::kTouchTab : VMTabBarViewController::kNoDeviceTab);
}

void VMTouchViewManager::makeVisibleWindow() {
  auto app = plat::Application::sharedApplication();
  appWindow_ = app->keyWindow();
  if (touchSettingWidows_) touchSettingWidows_->makeKeyAndVisible();
  if (appWindow_) appWindow_->makeKeyWindow();
}
