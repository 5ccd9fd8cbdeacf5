#pragma once
// The editor shell: the editor window over the game and its floating ball.
// Made at launch; it becomes the delegate of the layout hand-over and asks it
// to send the current layout. 6.0 s later it shows the floating ball; from
// then on a tap on the ball, "requestOpenSettingView" and
// "requestCloseSettigView" open or close the editor. Before that the editor
// cannot be opened: the game has had no time to settle on its screen.
//
// PLACEHOLDER: there is no editor window yet. Opening and closing move the
// editor state of the settings store (`touchViewLoadST` closed or loaded,
// never opening), which is what routes events to the editor, and count the
// toggles; opening hides the ball and stops its idle timer, closing shows it
// at full size with a fresh timer. Opening lifts every finger as the touch
// editor does when it loads; closing hands the root object's last layout
// back, where the layout store would send its current one. The connection
// observers and the hand-over callbacks do nothing beyond the ball's icon.
#include <cstdint>
#include <memory>

#include "VMHelper/editor/VMFloatingBall.h"
#include "VMHelper/layouts/VMDataManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/runtime/Object.h"

class VMTouchViewManager : public plat::Object,
                           public VMDataManagerDelegate,
                           public VMFloatingBallDelegate,
                           public std::enable_shared_from_this<VMTouchViewManager> {
 public:
  static constexpr const char* kRequestCloseSettigView = "requestCloseSettigView";
  // Seconds from the shell's creation to the ball's first showing.
  static constexpr double kShowTouchDelay = 6.0;
  // The ball's icons in the resource bundle.
  static constexpr const char* kConnectedIcon = "icon-60-r";
  static constexpr const char* kDisconnectedIcon = "icondisconnect";

  VMTouchViewManager();
  // Made on first use: observes the connection notifications, becomes the
  // hand-over's delegate, asks it to send and schedules `showTouch`.
  static std::shared_ptr<VMTouchViewManager> sharedManager();

  // Ball start, once per process: clears the player's hidden flag, shows the
  // ball as its delegate, sets its icon and starts observing the requests.
  void showTouch();
  // The ball's icon for whether a controller is connected.
  void changeFloatingBallImage();
  // A tap on the ball.
  void assTouchdidSpread() override;
  // Observer of "requestOpenSettingView" and "requestCloseSettigView": opens
  // the editor when it is closed, closes it when it is loaded. Opening
  // releases every synthesized touch and the device (VMHelper::releaseTouch);
  // closing hands the layout back.
  void openOrCloserRootViewController(const plat::Notification& notification);
  // Observers of "VMDeviceConnected" / "VMDeviceDisconnected".
  void deviceDidConnected(const plat::Notification& notification);
  void deviceDidDisConnected(const plat::Notification& notification);

  void touchDataDidSend(const plat::Json& record) override;
  void nativeDataDidSend() override;

  // How many times the editor was opened or closed in this process.
  std::int64_t toggleCount() const { return toggleCount_; }
  bool ballShown() const { return ballShown_; }

 private:
  void setUp();
  // The layout back to the runtime when the editor closes.
  void sendTouchLoop();

  std::int64_t toggleCount_ = 0;
  int releasing_ = 0;  // releases of touches begun by opening and not yet ended
  bool ballShown_ = false;
};
