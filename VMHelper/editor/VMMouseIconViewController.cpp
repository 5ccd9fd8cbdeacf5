#include "VMHelper/editor/VMMouseIconViewController.h"

#include "platform/foundation/Process.h"

namespace {
void registerController(plat::Process& process) {
  process.runtime().registerClass("VMMouseIconViewController", "UIViewController");
}
const plat::ProcessStartHook kRegisterController(registerController);
}  // namespace

VMMouseIconViewController::VMMouseIconViewController()
    : VMLandscape<plat::ViewController>("VMMouseIconViewController") {}
