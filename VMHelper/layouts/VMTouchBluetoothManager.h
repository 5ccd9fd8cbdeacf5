#pragma once
// The controller bridge between the device SDK and the editor: it turns the
// settings-window key combination and the SDK's connection callbacks into
// notifications, and takes every event while the editor is loaded.
//
// PLACEHOLDER: only the operations the root object calls are here. The
// controller lists and kinds, and learn-by-press (which gets every editor-time
// event after the key-press notification), come with the layouts.
#include <memory>

#include "SDK4iOS/VMGameController/Events/VMEvent.h"
#include "platform/foundation/Json.h"
#include "platform/runtime/Object.h"

class VMTouchBluetoothManager : public plat::Object {
 public:
  static constexpr const char* kRequestOpenSettingView = "requestOpenSettingView";
  static constexpr const char* kKeyEventPress = "keyEventPress";
  static constexpr const char* kDeviceConnected = "VMDeviceConnected";
  static constexpr const char* kDeviceDisconnected = "VMDeviceDisconnected";

  VMTouchBluetoothManager();
  static std::shared_ptr<VMTouchBluetoothManager> sharedManager();

  // A settings-window key combination is held: asks the editor shell to open
  // or close the editor ("requestOpenSettingView", no object).
  void receiveSelectAndStart();
  // Posts "VMDeviceConnected" / "VMDeviceDisconnected" with the controller
  // info dictionary as object.
  void receiveControllerConnected(const plat::Json& info);
  void receiveControllerDisconnected(const plat::Json& info);
  // One event while the editor is loaded: a key press posts "keyEventPress"
  // with the key id (std::int64_t) as object.
  void receiveEvent(const std::shared_ptr<VMEvent>& event);
};
