#pragma once
// The game-controller hooks that the supported-game check installs by game
// type, so that a game reading controllers itself finds the emulated ones and
// never the player's real controller:
//
// - `hookGCController` (types 1 and 3): posts by name are renamed (the
//   system's connect and disconnect notifications go to the "NEW_" names,
//   which the device SDK's watcher observes; the emulated controller's "VM_"
//   ones go to the system names the game observes), and the framework's
//   controllers list and wireless discovery answer the emulated controller.
//   Without the framework in the host only the renaming is installed.
// - `hookGSGamepad` (type 4): the SDK's `sharedGamePad` answers the emulated
//   GS gamepad; a host without that class gets nothing.
//
// Each replacement is added under a selector of its own and then exchanged
// with the real one, only when the addition succeeds: installing twice
// changes nothing.
#include <string>
#include <vector>

void hookGCController();
void hookGSGamepad();

// The hooks asked for in the current process, in call order ("hookGCController", "hookGSGamepad").
std::vector<std::string> requestedControllerHooks();

namespace VMControllerHooks {
inline constexpr const char* kHookPostSelector = "_HOOK_postNotificationName:object:userInfo:";
inline constexpr const char* kHookControllersSelector = "_HOOK_getControllers";
inline constexpr const char* kHookDiscoverySelector = "_HOOK_startWirelessControllerDiscoveryWithCompletionHandler:";
inline constexpr const char* kGSGamePadClass = "GSGamePad";
inline constexpr const char* kSharedGamePadSelector = "sharedGamePad";
// The renamed system notifications, as the device SDK's watcher observes them.
inline constexpr const char* kNewDidConnectNotification = "NEW_GCControllerDidConnectNotification";
inline constexpr const char* kNewDidDisconnectNotification = "NEW_GCControllerDidDisconnectNotification";

// The name a post by name is delivered under.
std::string renamedNotification(const std::string& name);
}  // namespace VMControllerHooks
