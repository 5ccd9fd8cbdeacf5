#pragma once
// The library's entry and root object. Loading the library runs the static
// initialiser: it asks the supported-game check for the host game and, for a
// game it serves, makes the root object, tells the companion lobby app to
// close its player, starts the usage analytics, lets the patch updater run and
// follows the application's state. At launch the root object sets up touch
// injection, the layout hand-over, the editor shell and the device SDK, whose
// delegate it becomes.
//
// Every controller event enters here (`onVMEvent`): a held settings-window key
// combination toggles the editor and consumes the event; while the editor is
// loaded events go to the controller bridge; otherwise to the virtual device
// built from the last layout handed over. The device is replaced only after
// `releaseTouch` has released its actions and waited for the touches to end.
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"
#include "SDK4iOS/VMGameController/VMGameControllerManagerDelegate.h"
#include "VMHelper/core/VMGameKind.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/runtime/Object.h"

class VMVirturlDevice;

class VMHelper : public plat::Object,
                 public VMGameControllerManagerDelegate,
                 public std::enable_shared_from_this<VMHelper> {
 public:
  // The image name under which the library's load runs `staticInitializer`.
  static constexpr const char* kImageName = "VMHelper";
  // The wait for released touches: this many checks, this far apart.
  static constexpr int kReleasePolls = 21;
  static constexpr double kReleasePollInterval = 0.1;
  // Observed under this literal name, not a platform constant.
  static constexpr const char* kDidFinishLaunching = "UIApplicationDidFinishLaunchingNotification";
  static constexpr const char* kResetVirturlDevice = "resetVirturlDevice";
  // This edition does not serve that game; the player is told so and nothing starts.
  static constexpr const char* kUnsupportedGame = "com.tencent.tmgp.pubgmhd";
  static constexpr double kUnsupportedNoticeDelay = 3.0;
  static constexpr std::int64_t kCompanionPort = 8080;
  static constexpr double kCompanionTimeout = 10.0;

  VMHelper();
  // The root object of the process, made (and set up) on first use.
  static std::shared_ptr<VMHelper> sharedStore();

  // What loading the library runs, once per process (see plat::loadImage).
  static void staticInitializer();

  void didFinishLanchApplication(const plat::Notification& notification);
  void didBecomeActiveApp(const plat::Notification& notification);
  void willResignActiveApp(const plat::Notification& notification);
  void didBecomeForegroundApp(const plat::Notification& notification);
  void didEnterBackgroundApp(const plat::Notification& notification);

  // The device SDK's callbacks, on the main queue.
  void onVMEvent(const std::shared_ptr<VMEvent>& event) override;
  void didControllerConnected(const plat::Json& info) override;
  void didControllerDisconnected(const plat::Json& info) override;

  // YES while all keys of one settings-window combination are held.
  bool needOpenSettingWindow() const;
  // YES when `held`, pressed together, hold all keys of one settings-window
  // combination: the last of them opens (or closes) the editor instead of
  // reaching the layout. A key that is a combination alone (F12, the GW8's
  // function key) never reaches a layout at all.
  static bool holdsSettingWindowCombination(std::span<const std::int64_t> held);

  // Releases every action of the device and every synthesized touch, waits on
  // a global queue for the touches to end (at most 21 checks 0.1 s apart),
  // drops the device on the main queue and then calls `completion` on the
  // global queue. Callers that touch views or devices hop back themselves.
  void releaseTouch(std::function<void()> completion);
  // Observer of "resetVirturlDevice": a new device from the same layout, with
  // every touch lifted in between.
  void resetVirturlDevice(const plat::Notification& notification);
  // A new device from `configData` and `dataType`, replacing the current one.
  void initVirturlDevice();
  // Tells the companion lobby app on this device to close its player.
  void stopCenterPlayer();
  // The library's texts are Simplified Chinese whatever the game's language.
  void switchLanguages();

  const std::shared_ptr<VMVirturlDevice>& device() const { return device_; }
  const std::array<bool, kVMKeyIdCount>& keyPressStates() const { return keyPressStates_; }
  const plat::Json& configData() const;
  VMGameKind dataType() const { return dataType_; }

 private:
  static void releaseUnreleasedActions(const std::shared_ptr<VMVirturlDevice>& device);
  void init();
  void observeApplication();
  // One check of the wait for released touches, on a global queue.
  void waitForReleasedTouches(int poll, std::function<void()> completion);
  void finishRelease(std::function<void()> completion);
  // The held keys of the controller of that deviceId, listed at its first key.
  std::bitset<kVMKeyIdCount>& heldKeysOf(const std::string& deviceId);

  std::shared_ptr<VMVirturlDevice> device_;
  std::array<bool, kVMKeyIdCount> keyPressStates_{};
  bool settingWindowKeysHeld_ = false;  // needOpenSettingWindow() as of the last key event
  // The keys each controller holds, by the deviceId of its events: one that
  // leaves takes its own keys with it and leaves another's held. An entry
  // stays until its controller leaves, so that a press allocates nothing.
  std::vector<std::pair<std::string, std::bitset<kVMKeyIdCount>>> heldKeys_;
  // Shared with the device, which keeps the same immutable record.
  std::shared_ptr<const plat::Json> configData_;
  VMGameKind dataType_ = VMGameKind::Touches;
};
