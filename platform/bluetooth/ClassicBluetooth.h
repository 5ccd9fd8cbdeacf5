#pragma once
// The system's private classic-Bluetooth framework, as far as apps reach it:
// a framework bundle loaded at run time by path (DynamicLibrary), which then
// registers its manager class in the process. The manager answers, through
// the object runtime, `sharedInstance` (class side), `enabled` and
// `connectedDevices`; each device answers `name` and `address`. The framework
// posts four notifications, the device as object for the two device ones.
//
// The simulated device (a world attachment, so pads stay connected across a
// restart of the app) sets the power state and connects and disconnects
// devices; the device can lack the framework or any of its methods, as
// another system version would.
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"

namespace plat {
class World;
}

namespace plat::bluetooth {

inline constexpr const char* kFrameworkPath = "/System/Library/PrivateFrameworks/ClassicLink.framework";
inline constexpr const char* kManagerClass = "CLKBluetoothManager";
inline constexpr const char* kDeviceClass = "CLKBluetoothDevice";
inline constexpr const char* kAvailabilityChangedNotification = "CLKBluetoothAvailabilityChangedNotification";
inline constexpr const char* kConnectionStatusChangedNotification = "CLKBluetoothConnectionStatusChangedNotification";
inline constexpr const char* kDeviceConnectSuccessNotification = "CLKBluetoothDeviceConnectSuccessNotification";
inline constexpr const char* kDeviceDisconnectSuccessNotification = "CLKBluetoothDeviceDisconnectSuccessNotification";

// The runtime signatures (self is the manager or the device).
using SharedInstanceSig = std::shared_ptr<Object>();
using EnabledSig = bool();
using ConnectedDevicesSig = std::vector<std::shared_ptr<Object>>();
using TextSig = std::string();

class ClassicBluetooth {
 public:
  // The symbol the framework bundle exports for loading: registers its
  // classes in the current process.
  static constexpr const char* kLoadSymbol = "CLKFrameworkLoad";
  using LoadSig = void();

  // System side. Each posts its notification in the current process when
  // the framework is loaded there.
  static void setPowered(World& world, bool powered);
  static void connect(World& world, const std::string& name, const std::string& address);
  static void disconnect(World& world, const std::string& address);
  // Takes a method away from the framework's classes (before it is loaded).
  static void removeMethod(World& world, const std::string& selector);
};

}  // namespace plat::bluetooth
