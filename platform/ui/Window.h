#pragma once
// A window: the root of a view tree, placed on the screen by its frame and
// stacked by its level. A window belongs to the application of the process it
// was made in and is listed there for as long as it lives.
//
// Subclasses pass their own runtime class name (registered as a subclass of
// "UIWindow"): code that looks for the plain window class compares the exact
// name, so a subclass is never mistaken for it.
#include <functional>
#include <memory>
#include <string_view>

#include "platform/ui/View.h"

namespace plat {

class Application;
class Event;

// Stacking levels, lowest first.
inline constexpr double kWindowLevelNormal = 0;
inline constexpr double kWindowLevelStatusBar = 1000;
inline constexpr double kWindowLevelAlert = 2000;

class Window : public View {
 public:
  static constexpr const char* kSendEventSelector = "sendEvent:";
  using SendEventSig = void(Object*, const std::shared_ptr<Event>&);
  using EventHandler = std::function<void(const std::shared_ptr<Event>&)>;

  explicit Window(Rect frame = {}, std::string_view className = "UIWindow");
  ~Window() override;

  double windowLevel() const { return level_; }
  void setWindowLevel(double level) { level_ = level; }
  bool isKeyWindow() const;
  void makeKeyWindow();
  void makeKeyAndVisible();

  // Delivery of an event to this window; dispatched through the runtime
  // ("sendEvent:" of the window's class).
  void sendEvent(const std::shared_ptr<Event>& event);
  // Stands in for what the content of the window (a game engine's view) does
  // with the events it receives, until views handle touches themselves.
  void setEventHandler(EventHandler handler) { handler_ = std::move(handler); }
  // The platform's own delivery, the original "sendEvent:".
  void deliver(const std::shared_ptr<Event>& event);

 private:
  std::weak_ptr<Application> application_;
  double level_ = kWindowLevelNormal;
  EventHandler handler_;
};

}  // namespace plat
