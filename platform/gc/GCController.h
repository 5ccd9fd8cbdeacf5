#pragma once
// The system's game-controller framework, as far as games and the library use
// it: the class "GCController" with its controllers list, the wireless
// discovery and the connect and disconnect notifications.
//
// A game links the framework or not: it is in a process only after
// `loadFramework()`, so that code which looks the class up by name finds it
// only in games that use it. Games reach the class methods through the
// object runtime (`controllers()` and the discovery calls below do), so a
// hook that exchanges them is what every caller sees.
//
// The simulated system adds and removes real controllers with `connect` and
// `disconnect`, which post the framework's notifications.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"

namespace plat::gc {

class GCController : public Object {
 public:
  static constexpr const char* kClassName = "GCController";
  static constexpr const char* kControllersSelector = "controllers";
  static constexpr const char* kStartDiscoverySelector = "startWirelessControllerDiscoveryWithCompletionHandler:";
  static constexpr const char* kStopDiscoverySelector = "stopWirelessControllerDiscovery";
  static constexpr const char* kDidConnectNotification = "GCControllerDidConnectNotification";
  static constexpr const char* kDidDisconnectNotification = "GCControllerDidDisconnectNotification";

  // The class methods' signatures in the runtime (class side, self is null).
  using Completion = std::function<void()>;
  using ControllersSig = std::vector<Id>();
  using DiscoverySig = void(Completion);
  using StopDiscoverySig = void();

  explicit GCController(std::string vendorName);

  const std::string& vendorName() const { return vendorName_; }

  // Registers the class and its class methods in the current process; a
  // second call changes nothing.
  static void loadFramework();
  static bool frameworkLoaded();

  // The class methods as a game calls them, through the runtime. Without the
  // framework the list is empty and discovery does nothing.
  static std::vector<Id> controllers();
  // The system holds the completion until discovery stops, then calls it once.
  static void startWirelessControllerDiscoveryWithCompletionHandler(Completion completion);
  static void stopWirelessControllerDiscovery();

  // The system side: a real controller joins (appended to the list, then the
  // connect notification with it as object) or leaves (taken out, then the
  // disconnect notification). Without the framework, or for a controller
  // already in (or not in) the list, nothing happens.
  static void connect(const std::shared_ptr<GCController>& controller);
  static void disconnect(const std::shared_ptr<GCController>& controller);

 private:
  std::string vendorName_;
};

}  // namespace plat::gc
