#pragma once
// The application object of the process: its windows, the key window, the
// idle-timer flag and the one touches event it refills for every delivery.
// Events enter through "sendEvent:", looked up in the runtime on every call,
// so a replaced or exchanged implementation sees every event.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Responder.h"
#include "platform/ui/Window.h"

namespace plat {

class Event;
class Window;

// The interface's orientation as the status bar shows it; the platform's
// numbers. Landscape right is the interface turned with its top to the left
// edge of the device, the same number as the device turned to the left.
enum class InterfaceOrientation : long {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeRight = 3,
  LandscapeLeft = 4,
};

class Application : public Responder, public std::enable_shared_from_this<Application> {
 public:
  static constexpr const char* kSendEventSelector = "sendEvent:";
  using SendEventSig = void(Object*, const std::shared_ptr<Event>&);
  static constexpr const char* kDidFinishLaunchingNotification = "UIApplicationDidFinishLaunchingNotification";
  static constexpr const char* kDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
  static constexpr const char* kWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
  static constexpr const char* kWillEnterForegroundNotification = "UIApplicationWillEnterForegroundNotification";
  static constexpr const char* kDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
  static constexpr const char* kDidChangeStatusBarOrientationNotification =
      "UIApplicationDidChangeStatusBarOrientationNotification";

  explicit Application(std::string_view className = "UIApplication");

  // The application of the current process, made on first use.
  static std::shared_ptr<Application> sharedApplication();

  // Every live window of the application, back to front: by level, and in
  // order of creation within a level.
  std::vector<std::shared_ptr<Window>> windows() const;
  // The first window of `windows()` for which `matches` holds, or null;
  // found without building that list.
  template <class Matches>
  std::shared_ptr<Window> firstWindow(Matches&& matches) const {
    // Back to front is by level, then by creation: the lowest level wins, and
    // the first made among equals.
    Window* first = nullptr;
    for (Window* w : windows_)
      if ((!first || w->windowLevel() < first->windowLevel()) && !w->weak_from_this().expired() && matches(*w))
        first = w;
    return first ? std::static_pointer_cast<Window>(first->weak_from_this().lock()) : nullptr;
  }
  // The live windows whose runtime class is `className` or, with
  // `subclasses`, inherits from it; with `visibleOnly`, those not hidden. In
  // the order of `windows()`.
  std::vector<std::shared_ptr<Window>> windowsOfClass(std::string_view className, bool subclasses = true,
                                                      bool visibleOnly = true) const;
  // The front-most window that claims a touch at a screen point: windows are
  // asked front to back (hidden, transparent and non-interactive ones skip),
  // and the first whose `hitTest` answers a view takes it. Null when none does.
  std::shared_ptr<Window> windowForTouchAtPoint(Point screenPoint) const;
  std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }
  void setKeyWindow(const std::shared_ptr<Window>& window) { keyWindow_ = window; }

  // Landscape right until the device turns (a game is held sideways).
  InterfaceOrientation statusBarOrientation() const { return statusBarOrientation_; }
  // Posts the change notification when the orientation changes.
  void setStatusBarOrientation(InterfaceOrientation orientation);

  bool isIdleTimerDisabled() const { return idleTimerDisabled_; }
  void setIdleTimerDisabled(bool disabled) { idleTimerDisabled_ = disabled; }

  // While ignoring, touches events are dropped before any window hears them
  // (the whole app stops taking touches); other events still go out. Calls
  // nest: each begin needs its end, and an end without a begin does nothing.
  void beginIgnoringInteractionEvents() { ++ignoringInteraction_; }
  void endIgnoringInteractionEvents() {
    if (ignoringInteraction_ > 0) --ignoringInteraction_;
  }
  bool isIgnoringInteractionEvents() const { return ignoringInteraction_ > 0; }

  // The one touches event of the application; the same object on every call.
  const std::shared_ptr<Event>& touchesEvent();

  // Dispatched through the runtime: "sendEvent:" of the application's class.
  void sendEvent(const std::shared_ptr<Event>& event);
  // The platform's own delivery, the original "sendEvent:": a touches event
  // goes to every window that holds one of its touches, in the order of the
  // touches; any other event to the key window.
  void deliver(const std::shared_ptr<Event>& event);

  // Windows list themselves while they live.
  void addWindow(Window* window);
  void removeWindow(Window* window);

 private:
  std::vector<Window*> windows_;  // in order of creation
  std::weak_ptr<Window> keyWindow_;
  bool idleTimerDisabled_ = false;
  int ignoringInteraction_ = 0;
  InterfaceOrientation statusBarOrientation_ = InterfaceOrientation::LandscapeRight;
  std::shared_ptr<Event> touchesEvent_;
};

}  // namespace plat
