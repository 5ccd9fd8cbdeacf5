#pragma once
// The editor shell: the editor window over the game, its floating ball and
// the in-play key hints. Made at launch; it becomes the delegate of the
// layout hand-over and asks it to send the current layout. 6.0 s later it
// shows the floating ball; from then on a tap on the ball,
// "requestOpenSettingView" and "requestCloseSettigView" open or close the
// editor. Before that the editor cannot be opened: the game has had no time
// to settle on its screen.
//
// The editor window lies over the game at the status-bar level with a tab
// controller of three screens: no device (tab 0), the touch editor (1) and
// the native-mode screen (2). The shell picks the tab at the opening and as
// controllers come and go. While the window opens (`touchViewLoadST` 1) a
// toggle is ignored: the selected screen marks the editor loaded (2) once it
// has released the running mapping, and only then can it close.
#include <functional>
#include <memory>

#include "VMHelper/editor/VMCFTips.h"
#include "VMHelper/editor/VMFloatingBall.h"
#include "VMHelper/editor/screens/VMMFIViewController.h"
#include "VMHelper/editor/screens/VMTouchViewController.h"
#include "VMHelper/layouts/VMDataManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/runtime/Object.h"

class VMButtonDisplayView;
class VMNoStateBarWindow;
class VMTabBarViewController;
class VMTouchManager;
namespace plat {
class Window;
}

class VMTouchViewManager : public plat::Object,
                           public VMDataManagerDelegate,
                           public VMFloatingBallDelegate,
                           public VMTouchViewControllerDelegate,
                           public VMMFIViewControllerDelegate,
                           public std::enable_shared_from_this<VMTouchViewManager> {
 public:
  static constexpr const char* kRequestCloseSettigView = "requestCloseSettigView";
  // Seconds from the shell's creation to the ball's first showing.
  static constexpr double kShowTouchDelay = 6.0;
  // The ball's icons in the resource bundle.
  static constexpr const char* kConnectedIcon = "icon-60-r";
  static constexpr const char* kDisconnectedIcon = "icondisconnect";
  // How long the Bluetooth notice stays.
  static constexpr double kBluetoothNoticeSeconds = 3.0;
  static constexpr const char* kBluetoothNotice = "蓝牙异常或未开启,请重启蓝牙";
  // The tips of the one shooter (VMCFTips), under the shell's title, and the flag of the second.
  static constexpr const char* kTipTitle = "通知";
  static constexpr const char* kTipButton = VMCFTips::kButton;
  static constexpr const char* kFirstLaunchTip = VMCFTips::kFirstLaunchTip;
  static constexpr const char* kNativeModeTip = VMCFTips::kNativeModeTip;
  static constexpr const char* kNativeTipFlag = VMCFTips::kNativeTipFlag;
  // The alert of an output mode the defaults did not take: the tab stays.
  static constexpr const char* kModeNotSwitchedTitle = "切换失败";
  static constexpr const char* kModeNotSwitchedMessage = "数据写入失败，模式未切换。";

  VMTouchViewManager();
  // Made on first use, in this order: the cloud backup; the orientation,
  // connection and Bluetooth observers; the settings store; the key-hint
  // overlay; the hand-over's delegate and its first send; the interval-test
  // observer; `showTouch` 6.0 s later.
  static std::shared_ptr<VMTouchViewManager> sharedManager();

  // Ball start, once per process: clears the player's hidden flag, keeps the
  // game in landscape, shows the ball as its delegate, sets its icon and
  // starts observing the requests.
  void showTouch();
  // The ball's icon for whether a controller is connected.
  void changeFloatingBallImage();
  // A tap on the ball.
  void assTouchdidSpread() override;
  // Opens the editor when it is closed, closes it when it is loaded; while it
  // opens, nothing.
  void openOrCloserRootViewController();
  // The first-use tips of the one shooter that needs them, at every opening:
  // the crosshair sensitivity until the first launch is recorded, and the
  // game's own controller switch for native mode until its button is pressed.
  // Then, at the first opening of the process only, the announcement check.
  void showTipAlert();

  // Observers of "VMDeviceConnected" / "VMDeviceDisconnected".
  void deviceDidConnected(const plat::Notification& notification);
  void deviceDidDisConnected(const plat::Notification& notification);
  // "VMNotify_BLENotEnable": a notice over the game; it may come from any queue.
  void bluetoothError(const plat::Notification& notification);
  // "VMTarnError": nothing to tell the player.
  void tarnError(const plat::Notification& notification) { (void)notification; }

  // Landscape keeping: the status bar turned, and at ball start and every
  // opening. A portrait game is turned to landscape right; in landscape
  // right, windows still laid out in portrait get the landscape frame.
  void handleStatusBarOrientationChange(const plat::Notification& notification);
  void resetKeyWindowViewFrame();
  // Turns the device through its private setter, when it answers it.
  void interfaceOrientation(long orientation);

  // The hand-over's reports: key hints for a touch layout, none for native mode.
  void touchDataDidSend(const plat::Json& record) override;
  void nativeDataDidSend() override;
  // The editor screens switch the output mode.
  void touchViewControllerChangeToNative(VMTouchViewController& sender) override;
  void mfiViewControllerChangeToTouch(VMMFIViewController& sender) override;

  // Offered, used by nothing: shows the editor window without keeping the key.
  void makeVisibleWindow();
  // Offered, set and called by nothing.
  const std::function<void(bool)>& windowWillChangeToOpen() const { return windowWillChangeToOpen_; }
  void setWindowWillChangeToOpen(std::function<void(bool)> block) { windowWillChangeToOpen_ = std::move(block); }

  // The editor's tab controller and window, while open.
  const std::shared_ptr<VMTabBarViewController>& tb() const { return tb_; }
  const std::shared_ptr<VMNoStateBarWindow>& touchSettingWidows() const { return touchSettingWidows_; }
  const std::shared_ptr<plat::Window>& appWindow() const { return appWindow_; }
  const std::shared_ptr<VMButtonDisplayView>& keyDisplayView() const { return keyDisplayView_; }

 private:
  void setUp();
  void toggleObserved(const plat::Notification& notification);
  void open();
  void close();
  // From the opening on, events go to the editor, so a key held then would
  // never see its release: every screen, the no-device one too, starts with
  // the running mapping released. The layout goes back at the release's end
  // when the editor is closed by then (else its close hands over).
  void releaseMapping();
  // The layout back to the runtime when the editor closes.
  void sendTouchLoop();
  void selectTab(std::size_t index);
  // Both landscape keepers; `always` sets the root view's frame even when it
  // is not the portrait one.
  void keepLandscape(bool always);

  std::shared_ptr<VMTabBarViewController> tb_;
  std::shared_ptr<VMTouchManager> touchManager_;
  std::shared_ptr<VMButtonDisplayView> keyDisplayView_;
  std::function<void(bool)> windowWillChangeToOpen_;
  std::shared_ptr<VMNoStateBarWindow> touchSettingWidows_;
  std::shared_ptr<plat::Window> appWindow_;
  int releasing_ = 0;  // releases begun by openings and not yet ended
  // A controller connected, or the first one went and another is left, with
  // the editor closed: the next touch layout handed over is the kind of the
  // controller now first, which a running device of another kind refuses.
  bool controllerHandOver_ = false;
  bool ballShown_ = false;
  bool askedForAnnouncement_ = false;
};
