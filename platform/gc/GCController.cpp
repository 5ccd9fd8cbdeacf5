#include "platform/gc/GCController.h"

#include <algorithm>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Process.h"

namespace plat::gc {

namespace {

// What the system keeps of its controllers in one process.
struct System {
  bool loaded = false;
  std::vector<std::shared_ptr<GCController>> controllers;
  GCController::Completion discoveryCompletion;
};

System& systemState() { return *Process::current().singleton<System>(); }

std::vector<Id> listed() {
  std::vector<Id> list;
  for (const auto& controller : systemState().controllers) list.emplace_back(controller);
  return list;
}

}  // namespace

GCController::GCController(std::string vendorName) : Object(kClassName), vendorName_(std::move(vendorName)) {}

void GCController::loadFramework() {
  System& system = systemState();
  if (system.loaded) return;
  system.loaded = true;
  Runtime& rt = Process::current().runtime();
  rt.registerClass(kClassName);
  rt.addMethod(kClassName, kControllersSelector,
               Imp::make(std::function<std::vector<Id>(Object*)>([](Object*) { return listed(); })), Side::Class);
  rt.addMethod(kClassName, kStartDiscoverySelector,
               Imp::make(std::function<void(Object*, Completion)>(
                   [](Object*, Completion completion) { systemState().discoveryCompletion = std::move(completion); })),
               Side::Class);
  rt.addMethod(kClassName, kStopDiscoverySelector, Imp::make(std::function<void(Object*)>([](Object*) {
                 // Taken first: the completion may start discovery again.
                 Completion completion = std::move(systemState().discoveryCompletion);
                 systemState().discoveryCompletion = nullptr;
                 if (completion) completion();
               })),
               Side::Class);
}

bool GCController::frameworkLoaded() { return systemState().loaded; }

std::vector<Id> GCController::controllers() {
  if (!frameworkLoaded()) return {};
  return Process::current().runtime().sendClass<ControllersSig>(kClassName, kControllersSelector);
}

void GCController::startWirelessControllerDiscoveryWithCompletionHandler(Completion completion) {
  if (!frameworkLoaded()) return;
  Process::current().runtime().sendClass<DiscoverySig>(kClassName, kStartDiscoverySelector, std::move(completion));
}

void GCController::stopWirelessControllerDiscovery() {
  if (!frameworkLoaded()) return;
  Process::current().runtime().sendClass<StopDiscoverySig>(kClassName, kStopDiscoverySelector);
}

void GCController::connect(const std::shared_ptr<GCController>& controller) {
  System& system = systemState();
  if (!system.loaded || !controller || std::ranges::find(system.controllers, controller) != system.controllers.end())
    return;
  system.controllers.push_back(controller);
  NotificationCenter::defaultCenter()->post(kDidConnectNotification, controller);
}

void GCController::disconnect(const std::shared_ptr<GCController>& controller) {
  System& system = systemState();
  const auto it = std::ranges::find(system.controllers, controller);
  if (!system.loaded || it == system.controllers.end()) return;
  system.controllers.erase(it);
  NotificationCenter::defaultCenter()->post(kDidDisconnectNotification, controller);
}

}  // namespace plat::gc
