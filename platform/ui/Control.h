#pragma once
// A control: a view that tracks the touches it gets and turns them into
// control events, each sent to the actions registered for it (target-action).
// It is highlighted while a finger is down on it, and a lift within its
// tracking area is a touch-up-inside.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/foundation/WeakTarget.h"
#include "platform/ui/View.h"

namespace plat {

// The platform's bit values.
enum ControlEvents : unsigned {
  ControlEventTouchDown = 1u << 0,
  ControlEventTouchDownRepeat = 1u << 1,
  ControlEventTouchDragInside = 1u << 2,
  ControlEventTouchDragOutside = 1u << 3,
  ControlEventTouchDragEnter = 1u << 4,
  ControlEventTouchDragExit = 1u << 5,
  ControlEventTouchUpInside = 1u << 6,
  ControlEventTouchUpOutside = 1u << 7,
  ControlEventTouchCancel = 1u << 8,
  ControlEventValueChanged = 1u << 12,
  ControlEventEditingDidBegin = 1u << 16,
  ControlEventEditingChanged = 1u << 17,
  ControlEventEditingDidEnd = 1u << 18,
  ControlEventEditingDidEndOnExit = 1u << 19,
  ControlEventAllEvents = 0xFFFFFFFFu,
};

// The platform's bit values; per-state values fall back to Normal.
enum ControlState : unsigned {
  ControlStateNormal = 0,
  ControlStateHighlighted = 1u << 0,
  ControlStateDisabled = 1u << 1,
  ControlStateSelected = 1u << 2,
};

class Control : public View {
 public:
  // The action receives the control that sent it.
  using Action = std::function<void(Control& sender)>;
  // How far outside its bounds a finger still counts as inside while tracking.
  static constexpr double kTrackingSlack = 70;

  explicit Control(Rect frame = {}, std::string_view className = "UIControl");

  // `target` only identifies the registration for removal; it may be null.
  void addTarget(const void* target, Action action, unsigned events);
  // `method` of a target held weakly (a shared pointer, or `this` of an object
  // one owns), taking nothing or the sender as its own class (see
  // WeakTarget.h): a control never keeps its screen alive, and sends to
  // nobody once the screen is gone. `removeTarget` takes the same target.
  template <class Target, MemberFunction Method>
  void addTarget(const std::shared_ptr<Target>& target, Method method, unsigned events) {
    addTarget(target.get(), weakAction<Control>(weakTarget(target), method, this), events);
  }
  template <class Target, MemberFunction Method>
  void addTarget(Target* target, Method method, unsigned events) {
    addTarget(static_cast<const void*>(target), weakAction<Control>(weakTarget(target), method, this), events);
  }
  // Removes the target's actions for any of the events (every target's for a null target).
  void removeTarget(const void* target, unsigned events);
  // Every event that some action is registered for.
  unsigned allControlEvents() const;
  // Sends the actions registered for any of the events, in registration order.
  void sendActionsForControlEvents(unsigned events);

  bool isEnabled() const { return enabled_; }
  virtual void setEnabled(bool enabled);
  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted);
  // The combination of the flags above.
  unsigned state() const;
  bool isTracking() const { return tracking_; }
  bool isTouchInside() const { return touchInside_; }

  // A disabled control takes no touches: they go to the view behind it.
  std::shared_ptr<View> hitTest(Point point, const std::shared_ptr<Event>& event) override;
  // A control keeps its own taps: a tap recogniser of another view does not begin on it.
  bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;

  void touchesBegan(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
  void touchesMoved(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
  void touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
  void touchesCancelled(const TouchSet& touches, const std::shared_ptr<Event>& event) override;

 protected:
  // The tracking hooks of subclasses (points in this control's coordinates);
  // NO from begin or continue stops tracking.
  virtual bool beginTracking(const Touch&, Point) { return true; }
  virtual bool continueTracking(const Touch&, Point) { return true; }
  virtual void endTracking(const Touch*, Point) {}
  virtual void cancelTracking() {}

 private:
  struct Registration {
    const void* target;
    Action action;
    unsigned events;
  };
  std::vector<Registration> actions_;
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  bool tracking_ = false;
  bool touchInside_ = false;
};

}  // namespace plat
