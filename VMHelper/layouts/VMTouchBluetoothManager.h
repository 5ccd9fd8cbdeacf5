#pragma once
// The controller bridge between the device SDK and the layouts and editor: it
// lists the connected controllers, names each one's device kind ("0".."5",
// layouts are kept per kind) and native-mode family ("0".."2") from its name,
// turns the settings-window key combination and the SDK's connection callbacks
// into notifications, and takes every event while the editor is loaded.
#include <memory>
#include <optional>
#include <string>

#include "SDK4iOS/VMGameController/Events/VMEvent.h"
#include "VMHelper/layouts/VMTouchItemCreater.h"
#include "platform/foundation/Json.h"
#include "platform/runtime/Object.h"

class VMTouchBluetoothManager : public plat::Object {
 public:
  static constexpr const char* kRequestOpenSettingView = "requestOpenSettingView";
  static constexpr const char* kKeyEventPress = "keyEventPress";
  static constexpr const char* kDeviceIdKey = "deviceId";
  static constexpr const char* kDeviceConnected = "VMDeviceConnected";
  static constexpr const char* kDeviceDisconnected = "VMDeviceDisconnected";

  VMTouchBluetoothManager();
  static std::shared_ptr<VMTouchBluetoothManager> sharedManager();

  // The SDK's controller info dictionaries, in its order; never null.
  plat::Json connectedController() const;
  bool isConnectedController() const;
  // YES when any connected controller has a mouse-kind name (kinds "1", "2").
  bool isConnectMouse() const;
  bool isConnectStick() const;
  static bool isMouseController(const plat::Json& info);
  // Device kind "0".."5" and native-mode family "0".."2" of a controller info
  // dictionary, by its "controllerName".
  static std::string controllerKind(const plat::Json& info);
  static std::string controllerKind2(const plat::Json& info);
  // Of the first connected controller; nothing when none is connected.
  std::optional<std::string> currentDeviceID() const;
  std::optional<std::string> currentDeviceID2() const;
  // Kind and family of the connected controller with that "deviceId"; "0"
  // when none has it.
  std::string kindAtDeviceID(const std::string& deviceId) const;
  std::string familyAtDeviceID(const std::string& deviceId) const;

  // A settings-window key combination is held: asks the editor shell to open
  // or close the editor ("requestOpenSettingView", no object).
  void receiveSelectAndStart();
  // Posts "VMDeviceConnected" / "VMDeviceDisconnected" with the controller
  // info dictionary as object; a disconnection first has learn-by-press let
  // go of the function key, whose release will never come.
  void receiveControllerConnected(const plat::Json& info);
  void receiveControllerDisconnected(const plat::Json& info);
  // One event while the editor is loaded: a key press posts "keyEventPress"
  // with the key id (std::int64_t) as object and the pressing controller's
  // {"deviceId"} as user info; then every event goes to learn-by-press.
  void receiveEvent(const std::shared_ptr<VMEvent>& event);

  // The bridge's own creator: it gets the editor-time events, the shared one
  // serves the editor's tool bar.
  const std::shared_ptr<VMTouchItemCreater>& touchItemCreater() const { return touchItemCreater_; }

 private:
  std::shared_ptr<VMTouchItemCreater> touchItemCreater_ = std::make_shared<VMTouchItemCreater>();
};
