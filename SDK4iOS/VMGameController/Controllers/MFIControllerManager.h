#pragma once
// The watcher of system game controllers: for every controller of the
// platform's own concrete class whose vendor name is on the MFi list of other
// makers' names, it asks the registry to create a system game-controller
// model (one per brand that lists the name) when the controller connects,
// and to remove it when it disconnects. Controllers connected before the
// watcher exists get no model until they connect again.
//
// Which notifications it hears is chosen once, when it is made: the runtime
// core, once its game-controller hooks are in, re-posts the system's two
// under "NEW_" names.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/gc/GCController.h"
#include "platform/runtime/Object.h"

// What the registry offers the watcher ({"controller", "brand"}).
class MFIControllerRegistry {
 public:
  virtual ~MFIControllerRegistry() = default;
  virtual void createMFIController(const std::shared_ptr<plat::gc::GCController>& controller,
                                   const std::string& brand) = 0;
  virtual void removeMFIController(const std::shared_ptr<plat::gc::GCController>& controller,
                                   const std::string& brand) = 0;
};

class MFIControllerManager : public plat::Object, public std::enable_shared_from_this<MFIControllerManager> {
 public:
  static constexpr const char* kNewDidConnectNotification = "NEW_GCControllerDidConnectNotification";
  static constexpr const char* kNewDidDisconnectNotification = "NEW_GCControllerDidDisconnectNotification";

  // The runtime core's answer to `repostsGameControllerNotifications`, given
  // before the watcher is made (the SDK cannot ask the layer above it).
  static void setRepostsGameControllerNotifications(bool reposts);
  // The watcher of the process, made and registered by the first call.
  static std::shared_ptr<MFIControllerManager> sharedStore();

  void setRegistry(std::weak_ptr<MFIControllerRegistry> registry) { registry_ = std::move(registry); }
  // The notification names it listens to.
  const std::string& connectNotificationName() const { return connectName_; }
  const std::string& disconnectNotificationName() const { return disconnectName_; }

  void controllerDidConnect(const plat::Notification& notification);
  void controllerDisConnect(const plat::Notification& notification);

 private:
  MFIControllerManager();
  // The brands whose MFi names hold the controller's vendor name exactly, or
  // none when the object is no system controller.
  static std::vector<std::string> brandsOf(const std::shared_ptr<plat::gc::GCController>& controller);

  std::weak_ptr<MFIControllerRegistry> registry_;
  // Each model asked for, by controller and brand: a disconnection removes
  // what its connection made, even after the server's name list replaced
  // the one it was matched against.
  std::vector<std::pair<std::shared_ptr<plat::gc::GCController>, std::string>> made_;
  std::string connectName_;
  std::string disconnectName_;
};
