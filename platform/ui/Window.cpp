#include "platform/ui/Window.h"

#include "platform/foundation/Process.h"
#include "platform/ui/Application.h"

namespace plat {

Window::Window(Rect frame, std::string_view className) : View(frame, className) {
  // A new window starts hidden, as the platform's do, but is already listed.
  View::setHidden(true);
  auto app = Application::sharedApplication();
  application_ = app;
  app->addWindow(this);
}

Window::~Window() {
  if (auto app = application_.lock()) app->removeWindow(this);
}

bool Window::isKeyWindow() const {
  auto app = application_.lock();
  return app && app->keyWindow().get() == this;
}

void Window::makeKeyWindow() {
  auto app = application_.lock();
  auto self = std::static_pointer_cast<Window>(weak_from_this().lock());
  if (app && self) app->setKeyWindow(self);
}

void Window::makeKeyAndVisible() {
  setHidden(false);
  makeKeyWindow();
}

void Window::sendEvent(const std::shared_ptr<Event>& event) {
  Process::current().runtime().send<void(const std::shared_ptr<Event>&)>(this, kSendEventSelector, event);
}

void Window::deliver(const std::shared_ptr<Event>& event) {
  if (handler_) handler_(event);
}

}  // namespace plat
