#include "VMHelper/editor/screens/VMTabBarViewController.h"

#include "platform/foundation/Process.h"
#include "platform/ui/View.h"

namespace {
void registerTabBar(plat::Process& process) {
  process.runtime().registerClass("VMTabBarViewController", "UITabBarController");
}
const plat::ProcessStartHook kRegisterTabBar(registerTabBar);
}  // namespace

VMTabBarViewController::VMTabBarViewController() : VMLandscape<plat::TabBarController>("VMTabBarViewController") {}

void VMTabBarViewController::viewDidLoad() { tabBar()->setHidden(true); }
