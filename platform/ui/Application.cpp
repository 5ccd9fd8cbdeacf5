#include "platform/ui/Application.h"

#include <algorithm>

#include "platform/foundation/Process.h"
#include "platform/touch/Touch.h"
#include "platform/ui/Event.h"
#include "platform/ui/Window.h"

namespace plat {

Application::Application(std::string_view className) : Responder(className) {}

std::shared_ptr<Application> Application::sharedApplication() { return Process::current().singleton<Application>(); }

std::vector<std::shared_ptr<Window>> Application::windows() const {
  std::vector<std::shared_ptr<Window>> live;
  for (Window* w : windows_)
    if (auto strong = std::static_pointer_cast<Window>(w->weak_from_this().lock())) live.push_back(strong);
  std::stable_sort(live.begin(), live.end(),
                   [](const auto& a, const auto& b) { return a->windowLevel() < b->windowLevel(); });
  return live;
}

std::vector<std::shared_ptr<Window>> Application::windowsOfClass(std::string_view className, bool subclasses,
                                                                 bool visibleOnly) const {
  std::vector<std::shared_ptr<Window>> found;
  for (const auto& w : windows()) {
    if (visibleOnly && w->isHidden()) continue;
    if (subclasses ? w->isKindOfClass(className) : w->isMemberOfClass(className)) found.push_back(w);
  }
  return found;
}

std::shared_ptr<Window> Application::windowForTouchAtPoint(Point screenPoint) const {
  const auto all = windows();
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    const auto& w = *it;
    if (!w->takesTouches()) continue;
    if (w->hitTest(w->convertPointFromScreen(screenPoint), nullptr)) return w;
  }
  return nullptr;
}

std::shared_ptr<Event> Application::touchesEvent() {
  if (!touchesEvent_) touchesEvent_ = std::make_shared<Event>(EventType::Touches);
  return touchesEvent_;
}

void Application::sendEvent(const std::shared_ptr<Event>& event) {
  Process::current().runtime().send<void(const std::shared_ptr<Event>&)>(this, kSendEventSelector, event);
}

void Application::deliver(const std::shared_ptr<Event>& event) {
  if (!event) return;
  if (event->type() != EventType::Touches) {
    if (auto key = keyWindow()) key->sendEvent(event);
    return;
  }
  std::vector<std::shared_ptr<Window>> targets;
  for (const auto& touch : event->allTouches()) {
    auto window = touch->window();
    if (window && std::find(targets.begin(), targets.end(), window) == targets.end()) targets.push_back(window);
  }
  for (const auto& window : targets) window->sendEvent(event);
}

void Application::addWindow(Window* window) { windows_.push_back(window); }

void Application::removeWindow(Window* window) { std::erase(windows_, window); }

}  // namespace plat
