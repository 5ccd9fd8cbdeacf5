#pragma once
// The watcher of pads that the system has connected over classic Bluetooth,
// which the BLE central cannot see. It follows them through the system's
// private Bluetooth framework, loaded at run time: the power state, the
// connected devices (name and address) and four notifications. The brand's
// pads and other makers' pads (the new-gamepad list) are reported to the
// delegate, the SDK facade; once Bluetooth is found on (polled every 2 s, five
// times at most) the registry gets a keyboard-channel model for every other
// maker's pad already connected.
//
// Switching Bluetooth off takes every pad away, but the framework then posts
// only its availability change, and on again brings the pads back the same
// way. So the watcher keeps the other makers' pads it has reported and, at
// each availability change, reports those no longer connected as
// disconnected (and has the keyboard capture release what they held) and
// those back again as connected.
//
// The framework's path, class and notification names are private to the
// system and kept reversed. Every class and method of the framework is looked
// up and checked when it is loaded: when one is missing the watcher stays off
// (Bluetooth reads as off, no device is listed) and says so once.
#include <cstdint>
#include <memory>
#include <string>

#include "SDK4iOS/VMGameController/HID/VMHIDManagerDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/runtime/Object.h"

class VMHIDManager : public plat::Object, public std::enable_shared_from_this<VMHIDManager> {
 public:
  static constexpr double kPollInterval = 2.0;
  static constexpr int kPollLimit = 5;
  static constexpr const char* kConnectionStatusText = "From Framework -> Velmora HID connection status changed.";

  // The watcher of the process, made once; only this accessor makes one.
  static std::shared_ptr<VMHIDManager> sharedInstance();
  // Loads the framework and takes its manager; NO when it or a part of it is missing.
  static bool loadBluetoothManager();

  std::shared_ptr<VMHIDManagerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<VMHIDManagerDelegate> delegate) { delegate_ = std::move(delegate); }
  void setRegistry(std::weak_ptr<VMHIDControllerRegistry> registry) { registry_ = std::move(registry); }
  bool isPrivateLibLoad() const { return isPrivateLibLoad_; }
  // 0 not yet known, 1 Bluetooth found on, 2 gave up after five polls.
  std::uint64_t hidState() const { return hidState_; }
  const plat::Json& hidConnectedVelmoraDevices() const { return hidConnectedVelmoraDevices_; }
  // Other makers' pads reported connected and not yet gone: {"name", "address", "brand"}.
  const plat::Json& ngConnectedDevices() const { return ngConnectedDevices_; }
  const std::shared_ptr<plat::Timer>& hidStateListenTimer() const { return hidStateListenTimer_; }

  void listenHIDEnableState();
  void addBluetoothNotification();
  void initNGHidDeviceBeforeLaunch();
  void bluetoothAvailabilityChanged(const plat::Notification& notification);
  void bluetoothDeviceConnectSuccess(const plat::Notification& notification);
  void bluetoothDeviceDisconnectSuccess(const plat::Notification& notification);
  void bluetoothConnectionStatusChanged(const plat::Notification& notification);

  bool isHidConnectedVelmoraDevicesMutableArrayHave(const plat::Json& device) const;
  bool getBluetoothEnableStatus() const;
  plat::Json getAllConnectedVelmoraDevices() const;
  plat::Json getAllConnectedNGHIDDevices() const;

 private:
  VMHIDManager();
  void onPoll(plat::Timer&) { listenHIDEnableState(); }
  void rememberNGDevice(const plat::Json& entry);
  // Forgets the pads, has the capture release what they held and tells the delegate.
  void reportNGDevicesGone(const plat::Json& entries);

  std::shared_ptr<plat::Timer> hidStateListenTimer_;
  std::weak_ptr<VMHIDManagerDelegate> delegate_;
  std::weak_ptr<VMHIDControllerRegistry> registry_;
  bool isPrivateLibLoad_ = false;
  std::uint64_t hidState_ = 0;
  plat::Json hidConnectedVelmoraDevices_ = plat::Json::array();
  plat::Json ngConnectedDevices_ = plat::Json::array();
};
