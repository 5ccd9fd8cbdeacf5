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
class ViewController;

// Stacking levels, lowest first. Any other value is a level too: windows
// above everything use very large ones.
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
  // Gives up the key status (the application then has no key window).
  void resignKeyWindow();

  // The root view controller: its view fills the window, in front of the
  // window's other subviews. It appears while the window is visible: when
  // it becomes root of a visible window or its window shows, and it
  // disappears when the window hides or another controller takes its place.
  std::shared_ptr<ViewController> rootViewController() const { return rootViewController_; }
  void setRootViewController(std::shared_ptr<ViewController> controller);
  void setHidden(bool hidden) override;
  // A window's next responder is the application.
  Responder* nextResponder() const override;

  // Delivery of an event to this window; dispatched through the runtime
  // ("sendEvent:" of the window's class).
  void sendEvent(const std::shared_ptr<Event>& event);
  // Stands in for a game engine's view filling the window: it takes every
  // event the window receives, so the window's own views see none.
  void setEventHandler(EventHandler handler) { handler_ = std::move(handler); }
  // The platform's own delivery, the original "sendEvent:": the handler when
  // there is one; otherwise the window's touches go to its views (below).
  void deliver(const std::shared_ptr<Event>& event);

 private:
  // A touch that begins is given the view that `hitTest` finds at its place
  // (none when no view of the window claims it) and the recognisers of that
  // view and the views above it. Each phase goes to the recognisers first,
  // then, grouped by view, to the views whose touches no recogniser took.
  void deliverTouches(const std::shared_ptr<Event>& event);
  bool admits(const View& hit, const Touch& touch, const Event& event) const;

  std::weak_ptr<Application> application_;
  double level_ = kWindowLevelNormal;
  EventHandler handler_;
  std::shared_ptr<ViewController> rootViewController_;
};

}  // namespace plat
