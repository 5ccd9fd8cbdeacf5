#include "platform/ui/Application.h"

#include <algorithm>
#include <array>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Process.h"
#include "platform/touch/Touch.h"
#include "platform/ui/Event.h"
#include "platform/ui/Window.h"

namespace plat {

Application::Application(std::string_view className) : Responder(className) {}

std::shared_ptr<Application> Application::sharedApplication() { return Process::current().singleton<Application>(); }

void Application::setStatusBarOrientation(InterfaceOrientation orientation) {
  if (orientation == statusBarOrientation_) return;
  statusBarOrientation_ = orientation;
  NotificationCenter::defaultCenter()->post(kDidChangeStatusBarOrientationNotification, shared_from_this());
}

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

const std::shared_ptr<Event>& Application::touchesEvent() {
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
  if (isIgnoringInteractionEvents()) return;
  const auto& touches = event->allTouches();
  // One finger, a tap of a key: its window alone, without the lists below.
  if (touches.size() == 1) {
    if (auto window = touches.front()->window()) window->sendEvent(event);
    return;
  }
  // The windows that hold the event's touches, each once, in touch order.
  // Hardly ever more than a few, which need no list on the heap.
  std::array<std::shared_ptr<Window>, 4> few;
  std::size_t count = 0;
  std::vector<std::shared_ptr<Window>> more;
  for (const auto& touch : touches) {
    auto window = touch->window();
    const auto fewEnd = few.begin() + static_cast<std::ptrdiff_t>(count);
    if (!window || std::find(few.begin(), fewEnd, window) != fewEnd ||
        std::find(more.begin(), more.end(), window) != more.end())
      continue;
    if (count < few.size())
      few[count++] = std::move(window);
    else
      more.push_back(std::move(window));
  }
  // A window's handler may refill the event (the library sends its own
  // touches from within a tap): a window none of whose touches is left in it
  // by its turn gets nothing.
  const auto holdsTouchesOf = [&event](const std::shared_ptr<Window>& window) {
    return std::any_of(event->allTouches().begin(), event->allTouches().end(),
                       [&window](const auto& touch) { return touch->window() == window; });
  };
  for (std::size_t i = 0; i < count; ++i)
    if (i == 0 || holdsTouchesOf(few[i])) few[i]->sendEvent(event);
  for (const auto& window : more)
    if (holdsTouchesOf(window)) window->sendEvent(event);
}

void Application::addWindow(Window* window) { windows_.push_back(window); }

void Application::removeWindow(Window* window) { std::erase(windows_, window); }

}  // namespace plat
