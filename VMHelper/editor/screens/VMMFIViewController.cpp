#include "VMHelper/editor/screens/VMMFIViewController.h"

#include "VMHelper/editor/screens/VMEditorLoading.h"
#include "platform/foundation/Process.h"

namespace {
void registerNativeScreen(plat::Process& process) {
  process.runtime().registerClass("VMMFIViewController", "UIViewController");
}
const plat::ProcessStartHook kRegisterNativeScreen(registerNativeScreen);
}  // namespace

VMMFIViewController::VMMFIViewController() : VMLandscape<plat::ViewController>("VMMFIViewController") {}

void VMMFIViewController::viewDidLoad() {
  std::weak_ptr<plat::ViewController> weak = shared_from_this();
  VMReleaseMappingThenLoad([weak] {
    if (auto self = std::static_pointer_cast<VMMFIViewController>(weak.lock())) self->loadData();
  });
}
