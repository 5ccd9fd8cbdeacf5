#pragma once
// The editor shell: the editor window over the game and its floating ball.
// Made at launch; it becomes the delegate of the layout hand-over and asks it
// to send the current layout, and it opens or closes the editor when the
// controller bridge asks ("requestOpenSettingView").
//
// PLACEHOLDER: there is no editor window or floating ball yet. Opening and
// closing move the editor state of the settings store (`touchViewLoadST`
// closed or loaded, never opening), which is what routes events to the
// editor, and count the toggles. Opening lifts every finger as the touch
// editor does when it loads; closing hands the root object's last layout
// back, where the layout store would send its current one. The connection
// observers and the hand-over callbacks do nothing.
#include <cstdint>
#include <memory>

#include "VMHelper/layouts/VMDataManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/runtime/Object.h"

class VMTouchViewManager : public plat::Object,
                           public VMDataManagerDelegate,
                           public std::enable_shared_from_this<VMTouchViewManager> {
 public:
  VMTouchViewManager();
  // Made on first use: observes the bridge's notifications, becomes the
  // hand-over's delegate and asks it to send.
  static std::shared_ptr<VMTouchViewManager> sharedManager();

  // Observer of "requestOpenSettingView": opens the editor when it is closed,
  // closes it when it is loaded. Opening releases every synthesized touch and
  // the device (VMHelper::releaseTouch); closing hands the layout back.
  void openOrCloserRootViewController(const plat::Notification& notification);
  // Observers of "VMDeviceConnected" / "VMDeviceDisconnected".
  void deviceDidConnected(const plat::Notification& notification);
  void deviceDidDisConnected(const plat::Notification& notification);

  void touchDataDidSend(const plat::Json& record) override;
  void nativeDataDidSend() override;

  // How many times the editor was opened or closed in this process.
  std::int64_t toggleCount() const { return toggleCount_; }

 private:
  void setUp();
  // The layout back to the runtime when the editor closes.
  void sendTouchLoop();

  std::int64_t toggleCount_ = 0;
  int releasing_ = 0;  // releases of touches begun by opening and not yet ended
};
