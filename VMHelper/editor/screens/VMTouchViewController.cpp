#include "VMHelper/editor/screens/VMTouchViewController.h"

#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/editor/screens/VMEditorLoading.h"
#include "platform/foundation/Process.h"

namespace {
void registerTouchEditor(plat::Process& process) {
  process.runtime().registerClass("VMTouchViewController", "UIViewController");
}
const plat::ProcessStartHook kRegisterTouchEditor(registerTouchEditor);
}  // namespace

VMTouchViewController::VMTouchViewController() : VMLandscape<plat::ViewController>("VMTouchViewController") {}

void VMTouchViewController::viewDidLoad() { reloadView(); }

void VMTouchViewController::reloadView() {
  VMReleaseMappingThenLoad([] { VMTouchManager::sharedManager()->setTouchSettingViewDidLoad(true); });
}
