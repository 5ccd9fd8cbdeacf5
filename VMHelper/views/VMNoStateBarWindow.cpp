#include "VMHelper/views/VMNoStateBarWindow.h"

#include "platform/foundation/Process.h"
#include "platform/ui/Application.h"

namespace {
void registerWindows(plat::Process& process) {
  process.runtime().registerClass("VMNoStateBarWindow", "UIWindow");
  process.runtime().registerClass("VMWindow", "UIWindow");
}
const plat::ProcessStartHook kRegisterWindows(registerWindows);
}  // namespace

VMNoStateBarWindow::VMNoStateBarWindow(plat::Rect frame) : plat::Window(frame, "VMNoStateBarWindow") {}

std::shared_ptr<VMNoStateBarWindow> VMNoStateBarWindow::visibleTouchWindow() {
  for (const auto& window : plat::Application::sharedApplication()->windows()) {
    auto mine = std::dynamic_pointer_cast<VMNoStateBarWindow>(window);
    if (mine && mine->isTouchWindow() && !mine->isHidden()) return mine;
  }
  return nullptr;
}

std::shared_ptr<plat::Window> VMNoStateBarWindow::visibleTouchWindowOrFirst() {
  if (auto editor = visibleTouchWindow()) return editor;
  auto windows = plat::Application::sharedApplication()->windows();
  return windows.empty() ? nullptr : windows.front();
}
