#pragma once
// The editor shell: the editor window over the game and its floating ball.
// Made at launch; it becomes the delegate of the layout hand-over and asks it
// to send the current layout, and it opens or closes the editor when the
// controller bridge asks ("requestOpenSettingView").
//
// PLACEHOLDER: there is no editor window or floating ball yet. Opening and
// closing only move the editor state of the settings store (`touchViewLoadST`
// closed or loaded, never opening), which is what routes events to the
// editor, and count the toggles; the connection observers and the hand-over
// callbacks do nothing.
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
  // closes it when it is loaded.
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

  std::int64_t toggleCount_ = 0;
};
