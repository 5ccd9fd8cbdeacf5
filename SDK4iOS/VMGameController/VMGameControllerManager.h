#pragma once
// The device SDK's one entry point. It wires the BLE central, the system
// Bluetooth watcher, the game-controller watcher, the keyboard capture and
// the controller registry together, decides which discovered BLE device is
// connected (the connection policy), and hands everything that happens to
// controllers to one delegate, on the main queue.
//
// The policy keeps one of the brand's BLE controllers at a time: while one is
// connected, or a connection it asked for is under way, discoveries are
// ignored. A connection that is not ready within `kConnectReadyTimeout` is
// given up (the device disconnected, the failure logged), and the device is
// passed over for a while, so that another pad in range is taken first.
// Other makers' pads on the keyboard channel and system game controllers
// come and go through their own watchers and never block it.
//
// One per process (`sharedManager`); main queue only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "SDK4iOS/VMGameController/BLE/VMNewBLEManager.h"
#include "SDK4iOS/VMGameController/BLE/VMNewBLEManagerDelegate.h"
#include "SDK4iOS/VMGameController/Controllers/VMControllerManager.h"
#include "SDK4iOS/VMGameController/Controllers/VMControllerManagerDelegate.h"
#include "SDK4iOS/VMGameController/Controllers/VMMouseController.h"
#include "SDK4iOS/VMGameController/HID/VMHIDManager.h"
#include "SDK4iOS/VMGameController/HID/VMHIDManagerDelegate.h"
#include "SDK4iOS/VMGameController/VMGameControllerManagerDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/runtime/Object.h"

class VMGameControllerManager : public plat::Object,
                                public VMNewBLEManagerDelegate,
                                public VMHIDManagerDelegate,
                                public VMControllerManagerDelegate,
                                public std::enable_shared_from_this<VMGameControllerManager> {
 public:
  static constexpr double kSDKVersion = 3.1;
  // Scan attempts of the retry loop are this far apart.
  static constexpr double kRetryInterval = 1.0;
  // The failure (counted from 0 in the process) whose attempt tells the
  // player that Bluetooth is unavailable.
  static constexpr std::int32_t kNotifyAfterFailures = 20;
  static constexpr const char* kBLENotEnableNotification = "VMNotify_BLENotEnable";
  // A connection the policy asked for that is not ready by then is given up.
  // The platform never gives up a request itself, and a device that links
  // but never offers its characteristics (or goes out of reach before it
  // links) would otherwise keep every other pad out until the app restarts.
  // A legitimate link is ready within a few connection events (45 ms here,
  // about 3 s on the slowest model from the first sighting). 20 s is several
  // times that, and about as long as the library already waits on a linked
  // device that answers nothing: the device-information queue's nine
  // questions of up to 2 s each, which follow once this attempt has ended.
  static constexpr double kConnectReadyTimeout = 20.0;
  // How long a device whose connection was given up is passed over: two of
  // the central's searches for system-connected devices, so that every other
  // pad in range is seen (and may be taken) before it is tried again.
  static constexpr double kPassOverAfterTimeout = 2 * VMNewBLEManager::kSearchInterval;
  // Bootloader devices are connected on sight only inside these host apps.
  static constexpr const char* kBootHostApps[] = {"com.corvan.appcenter.a", "com.belvanta.appcenter.a",
                                                  "com.mistrel.appcenter.a"};

  // Made and set up by the first call (`init`), once per process.
  static std::shared_ptr<VMGameControllerManager> sharedManager();

  // YES when the central is on and the system Bluetooth watcher found
  // Bluetooth on.
  bool getBluetoothAvailable() const;
  // Stops a running scan, then tries to scan once a second, on the main
  // queue, until scanning runs; from then on discoveries go through the
  // policy and losing the last controller scans again.
  void startConnectController();
  // Stops scanning and disconnects every brand BLE controller; no rescan
  // follows their disconnections.
  void stopScanAndDisConnectController();
  // TI image update of the brand BLE controllers with that deviceId.
  void updateTiDevice(const std::string& deviceId, const plat::ble::Data& imageA, const plat::ble::Data& imageB);
  // Vendor block update of the brand BLE controllers with that deviceId.
  void updateDevice(const std::string& deviceId, const plat::ble::Data& firmware);
  // One dictionary per connected controller: the brand's BLE controllers in
  // order of connection (with "rssi", "NULL" before the first read, and the
  // device information), then the Lenovo, keyboard-channel and system game
  // controllers with the four keys. Assembled anew on every call.
  plat::Json connectedControllerInfo() const;
  bool mouseIsHidden() const { return mouseIsHidden_; }
  void setMouseIsHidden(bool hidden);
  void collectBrioTestData(std::function<void(const std::string&)> dataBlock,
                           std::function<void(const std::string&)> failure, std::function<void()> success);
  // 0 point reports, 1 offset reports, for every connected Dusk.
  void setTouchpadMode(std::int64_t mode);
  void setCJZCkeymap(const plat::ble::Data& keymap);
  void reqCJZCkeymap();

  // Held weakly: whoever registers must outlive the registration or clear it.
  std::shared_ptr<VMGameControllerManagerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<VMGameControllerManagerDelegate>& delegate) { delegate_ = delegate; }

  bool deviceNeedConnect() const { return deviceNeedConnect_; }
  bool isConnectingDevice() const { return isConnectingDevice_; }
  const std::shared_ptr<VMNewBLEManager>& bleManager() const { return bleManager_; }
  const std::shared_ptr<VMHIDManager>& hidManager() const { return hidManager_; }
  const std::shared_ptr<VMControllerManager>& controllerManager() const { return controllerManager_; }
  VMMouseController& mouseCtrl() const { return *mouseCtrl_; }

  // VMNewBLEManagerDelegate.
  void didBLEManagerEnable() override;
  void didDiscoverDevicesUpdate(const std::shared_ptr<VMNewBLEDevice>& device) override;
  void didConnectDevcieWithAllSteps(const std::shared_ptr<VMNewBLEDevice>& device) override;
  void didFailToConnectDevice(const std::shared_ptr<VMNewBLEDevice>& device,
                              const std::optional<plat::ble::Error>& error) override;
  void didDisconnectDevice(const std::shared_ptr<VMNewBLEDevice>& device,
                           const std::optional<plat::ble::Error>& error) override;
  void didReceiveData(const plat::ble::Data& data, const std::string& characteristicUUID,
                      const std::shared_ptr<VMNewBLEDevice>& device) override;

  // VMHIDManagerDelegate: other makers' pads on the keyboard channel.
  void hidManagerDidConnectNGDeviceSuccess(const plat::Json& device) override;
  void hidManagerDidDisconnectNGDeviceSuccess(const plat::Json& device) override;

  // VMControllerManagerDelegate: each mapped onto the facade's delegate.
  void onVMEvent(const std::shared_ptr<VMEvent>& event) override;
  void onVMDeviceInfoWithController(const std::shared_ptr<VMController>& controller) override;
  void VMControllerDidCreated(const plat::Json& info) override;
  void VMControllerDidRemoved(const plat::Json& info) override;
  void VMUpdateProgress(float progress, const std::shared_ptr<VMController>& controller, std::int64_t state) override;
  void VMUpdateSuccesse(const std::shared_ptr<VMController>& controller) override;
  void VMUpdateFail(std::int32_t code, const std::shared_ptr<VMController>& controller) override;
  void VMRecvCJZCkeymap(const plat::ble::Data& keymap) override;
  void VMOnCJZCkeymapSetSuccess() override;

 private:
  VMGameControllerManager();
  void init();
  // One attempt of the retry loop; the next one is scheduled 1.0 s later.
  void retryScan();
  // The connection policy's request: the central asked to connect.
  void requestConnection(const std::shared_ptr<VMNewBLEDevice>& device);
  // The request numbered `attempt` is still under way: given up.
  void connectionTimedOut(std::uint64_t attempt);
  // The request under way is over, whichever way it ended.
  void endConnectionAttempt();
  // Steps 5a and 7 of the policy: the system lists the pad under its
  // classic name, or the central already knows its peripheral.
  bool systemKnows(const std::shared_ptr<VMNewBLEDevice>& device, const std::string& name) const;
  // Calls the delegate on the main queue: at once from there, else posted.
  // `call` takes the delegate; it is passed as it is rather than wrapped in
  // a function object.
  template <class Call>
  void tell(Call call) const;
  // Whether the caller runs in a task of the main queue.
  static bool onMainQueue();

  std::shared_ptr<VMNewBLEManager> bleManager_;
  std::shared_ptr<VMHIDManager> hidManager_;
  std::shared_ptr<VMControllerManager> controllerManager_;
  std::unique_ptr<VMMouseController> mouseCtrl_;
  bool deviceNeedConnect_ = false;
  bool isConnectingDevice_ = false;
  // The peripheral of the connection the policy asked for, so that losing
  // it before it is ready ends the attempt.
  std::shared_ptr<plat::ble::Peripheral> connectingPeripheral_;
  // Counts the requests, so that a time-out knows whether its own is the one
  // still under way.
  std::uint64_t connectionAttempts_ = 0;
  // The device whose connection was given up last, while it is passed over.
  std::shared_ptr<plat::ble::Peripheral> passedOver_;
  bool mouseIsHidden_ = true;
  std::weak_ptr<VMGameControllerManagerDelegate> delegate_;
};
