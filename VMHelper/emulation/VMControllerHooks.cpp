#include "VMHelper/emulation/VMControllerHooks.h"

#include <functional>

#include "VMHelper/core/VMSwizzle.h"
#include "VMHelper/emulation/MFIGameController.h"
#include "VMHelper/emulation/VMGCController.h"
#include "VMHelper/rozazu/VMGSGamePad.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Process.h"
#include "platform/gc/GCController.h"

namespace {

using plat::gc::GCController;
using PostSig = void(plat::Object*, const std::string&, const plat::Id&, const plat::Json&);
using ControllersSig = std::vector<plat::Id>(plat::Object*);
using DiscoverySig = void(plat::Object*, GCController::Completion);
using SharedGamePadSig = plat::Id(plat::Object*);

// What the hooks keep in one process, each written once when installed.
struct HookState {
  std::vector<std::string> requested;
  plat::Imp systemPost;
  plat::Imp systemControllers;
  plat::Imp systemDiscovery;
  plat::Imp sdkSharedGamePad;
  std::shared_ptr<VMGSGamePad> gamePad;
};

HookState& hookState() { return *plat::Process::current().singleton<HookState>(); }

void hookedPost(plat::Object* self, const std::string& name, const plat::Id& object, const plat::Json& userInfo) {
  const auto* post = hookState().systemPost.as<PostSig>();
  if (post) (*post)(self, VMControllerHooks::renamedNotification(name), object, userInfo);
}

// The game sees the emulated controllers only, never the system's own.
std::vector<plat::Id> hookedControllers(plat::Object*) {
  std::vector<plat::Id> list;
  for (const auto& controller : VMGCController::controllers()) list.emplace_back(controller);
  return list;
}

void hookedDiscovery(plat::Object* self, GCController::Completion completion) {
  if (const auto* discovery = hookState().systemDiscovery.as<DiscoverySig>()) (*discovery)(self, completion);
  VMGCController::startWirelessControllerDiscoveryWithCompletionHandler(std::move(completion));
}

plat::Id hookedSharedGamePad(plat::Object*) {
  hookState().gamePad = VMGSGamePad::sharedGamePad();
  return hookState().gamePad;
}

// Adds the replacement under its own selector and, only when that is new,
// saves the real implementation and exchanges the two.
template <class Sig>
bool exchangeWith(const std::string& cls, const std::string& selector, const std::string& hookSelector,
                  std::function<Sig> replacement, plat::Side side, plat::Imp& saved) {
  plat::Runtime& rt = plat::runtime();
  if (!rt.addMethod(cls, hookSelector, plat::Imp::make(std::move(replacement)), side)) return false;
  saved = rt.getMethod(cls, selector, side);
  return swizzle_ExchangeMethod(cls, selector, hookSelector, side);
}

}  // namespace

std::string VMControllerHooks::renamedNotification(const std::string& name) {
  // Each test reads the previous one's result, but a system name made from a
  // "VM_" one is never sent on to the "NEW_" one.
  if (name == GCController::kDidConnectNotification) return kNewDidConnectNotification;
  if (name == GCController::kDidDisconnectNotification) return kNewDidDisconnectNotification;
  if (name == MFIGameController::kDidConnectNotification) return GCController::kDidConnectNotification;
  if (name == MFIGameController::kDidDisconnectNotification) return GCController::kDidDisconnectNotification;
  return name;
}

void hookGCController() {
  HookState& hooks = hookState();
  hooks.requested.push_back("hookGCController");
  exchangeWith<PostSig>("NSNotificationCenter", plat::NotificationCenter::kPostSelector,
                        VMControllerHooks::kHookPostSelector, hookedPost, plat::Side::Instance, hooks.systemPost);
  if (!plat::runtime().hasClass(GCController::kClassName)) {
    plat::logLine("hookGCController: the host has no GameController framework; only notifications are renamed");
    return;
  }
  exchangeWith<ControllersSig>(GCController::kClassName, GCController::kControllersSelector,
                               VMControllerHooks::kHookControllersSelector, hookedControllers, plat::Side::Class,
                               hooks.systemControllers);
  exchangeWith<DiscoverySig>(GCController::kClassName, GCController::kStartDiscoverySelector,
                             VMControllerHooks::kHookDiscoverySelector, hookedDiscovery, plat::Side::Class,
                             hooks.systemDiscovery);
}

void hookGSGamepad() {
  HookState& hooks = hookState();
  hooks.requested.push_back("hookGSGamepad");
  if (!plat::runtime().hasClass(VMControllerHooks::kGSGamePadClass)) {
    plat::logLine("hookGSGamepad: the host has no GSGamePad class; nothing is replaced");
    return;
  }
  plat::Imp replaced = swizzle_SetMethod(VMControllerHooks::kGSGamePadClass, VMControllerHooks::kSharedGamePadSelector,
                                         plat::Imp::make(std::function<SharedGamePadSig>(hookedSharedGamePad)));
  // A second installation replaces our own implementation: keep the SDK's.
  if (!hooks.sdkSharedGamePad) hooks.sdkSharedGamePad = std::move(replaced);
}

std::vector<std::string> requestedControllerHooks() { return hookState().requested; }
