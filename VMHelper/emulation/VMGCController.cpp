#include "VMHelper/emulation/VMGCController.h"

#include <algorithm>

#include "platform/foundation/Format.h"
#include "platform/foundation/Process.h"

namespace {

void registerController(plat::Process& process) { process.runtime().registerClass("VMGCController"); }
const plat::ProcessStartHook kRegister(registerController);

// The emulated controller is always the one with this handle.
constexpr std::uint32_t kHandle = 1;

struct ControllersList {
  std::vector<std::shared_ptr<VMGCController>> controllers;
};

ControllersList& list() { return *plat::Process::current().singleton<ControllersList>(); }

}  // namespace

VMGCController::VMGCController() : plat::Object("VMGCController") {}

std::shared_ptr<VMGCController> VMGCController::create(std::uint32_t handle) {
  (void)handle;
  auto controller = std::make_shared<VMGCController>();
  controller->handle_ = kHandle;
  controller->playerIndex_ = -1;
  controller->vendorName_ = plat::format("CHDemoController: %d", {1});
  list().controllers.push_back(controller);
  return controller;
}

std::shared_ptr<VMGCController> VMGCController::find(std::uint32_t handle) {
  (void)handle;
  for (const auto& controller : list().controllers)
    if (controller->handle_ == kHandle) return controller;
  return nullptr;
}

void VMGCController::remove(std::uint32_t handle) {
  (void)handle;
  std::erase_if(list().controllers, [](const auto& controller) { return controller->handle_ == kHandle; });
}

std::vector<std::shared_ptr<VMGCController>> VMGCController::controllers() { return list().controllers; }
