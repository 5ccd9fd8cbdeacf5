#pragma once
// The device SDK's facade: scanning for and connecting the brand's BLE
// controllers, the list of connected controllers, and the one delegate that
// hears their events and connection changes.
//
// PLACEHOLDER: the controller registry, the models and the device link exist,
// but this facade does not use them yet. The operations below are the whole
// interface the library uses; until it does, the scan calls only log that
// nothing is scanned, no controller is ever connected, and events enter where
// the facade would deliver them: through `delegate()->onVMEvent(...)`.
#include <cstdint>
#include <memory>
#include <string>

#include "SDK4iOS/VMGameController/VMGameControllerManagerDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/runtime/Object.h"

class VMGameControllerManager : public plat::Object {
 public:
  VMGameControllerManager();
  static std::shared_ptr<VMGameControllerManager> sharedManager();

  // Stops a running scan, then keeps trying to scan for the brand's
  // controllers and lets discovered ones connect. At launch and on entering
  // the foreground.
  void startConnectController();
  // Stops scanning and disconnects the brand's BLE controllers. On entering
  // the background.
  void stopScanAndDisConnectController();

  // One controller info dictionary per connected controller; an empty array
  // when none is connected, never null.
  plat::Json connectedControllerInfo() const;
  // Until the device link connects real devices, the simulator and tests add
  // and remove connected controllers here: the list changes first, then the
  // delegate hears `didControllerConnected` / `didControllerDisconnected`.
  // A second connection of the same "deviceId" changes nothing.
  void controllerDidConnect(const plat::Json& info);
  void controllerDidDisconnect(const std::string& deviceId);
  // 0 point reports, 1 offset reports, for every connected touchpad gamepad;
  // any other mode does nothing.
  void setTouchpadMode(std::int64_t mode);

  // Held weakly.
  std::shared_ptr<VMGameControllerManagerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<VMGameControllerManagerDelegate>& delegate) { delegate_ = delegate; }

 private:
  std::weak_ptr<VMGameControllerManagerDelegate> delegate_;
  plat::Json connected_ = plat::Json::array();
};
