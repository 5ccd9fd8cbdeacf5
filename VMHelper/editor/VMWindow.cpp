#include "VMHelper/editor/VMWindow.h"

#include "platform/ui/Application.h"

VMWindow::VMWindow(plat::Rect frame) : plat::Window(frame, "VMWindow") {}

void VMWindow::makeVisibleWindow() {
  auto previous = plat::Application::sharedApplication()->keyWindow();
  makeKeyAndVisible();
  if (previous) previous->makeKeyWindow();
}

std::shared_ptr<plat::View> VMWindow::hitTest(plat::Point point, const std::shared_ptr<plat::Event>& event) {
  auto hit = plat::Window::hitTest(point, event);
  return hit.get() == this ? nullptr : hit;
}
