#pragma once
// A gesture recogniser: attached to a view, it sees the touches of that view
// and of its subviews before the views do, moves through its states and sends
// its actions on each change. When one begins (or, for a discrete gesture,
// is recognised), the other undecided recognisers of its touches fail unless
// a delegate lets both run, and with `cancelsTouchesInView` the views get
// their touches cancelled.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/foundation/WeakTarget.h"
#include "platform/touch/Touch.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Responder.h"

namespace plat {

class GestureRecognizer;
class View;

// The platform's numbers: a discrete gesture goes from possible straight to
// recognised (= ended).
enum class GestureRecognizerState : std::int64_t {
  Possible = 0,
  Began = 1,
  Changed = 2,
  Ended = 3,
  Cancelled = 4,
  Failed = 5,
  Recognized = Ended
};

// Every method is optional: the defaults are the platform's answers.
class GestureRecognizerDelegate {
 public:
  virtual ~GestureRecognizerDelegate() = default;
  virtual bool gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }
  virtual bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, Touch&) { return true; }
  virtual bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&) { return false; }
};

class GestureRecognizer : public Object, public std::enable_shared_from_this<GestureRecognizer> {
 public:
  // A target-action pair: the action receives the recogniser.
  using Action = std::function<void(GestureRecognizer&)>;

  explicit GestureRecognizer(Action action = {}, std::string_view className = "UIGestureRecognizer");
  ~GestureRecognizer() override = default;
  GestureRecognizer(const GestureRecognizer&) = delete;
  GestureRecognizer& operator=(const GestureRecognizer&) = delete;

  void addTarget(Action action);
  // `method` of a target held weakly (a shared pointer, or `this` of an object
  // one owns), taking nothing or the recogniser as its own class (see
  // WeakTarget.h): the recogniser never keeps its screen alive.
  template <class Target, MemberFunction Method>
  void addTarget(const std::shared_ptr<Target>& target, Method method) {
    addTarget(weakAction<GestureRecognizer>(weakTarget(target), method, this));
  }
  template <class Target, MemberFunction Method>
  void addTarget(Target* target, Method method) {
    addTarget(weakAction<GestureRecognizer>(weakTarget(target), method, this));
  }
  GestureRecognizerState state() const { return state_; }
  std::shared_ptr<View> view() const { return view_.lock(); }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
  void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
  // While such a recogniser is undecided, the views hear nothing of its
  // touches (neither their beginning nor their moves); when it fails they
  // hear the beginning at once, and when it takes the touches, never.
  bool delaysTouchesBegan() const { return delaysTouchesBegan_; }
  void setDelaysTouchesBegan(bool delays) { delaysTouchesBegan_ = delays; }
  // YES while it holds its touches back from their views as above.
  bool holdsTouchesBegan() const;
  std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<GestureRecognizerDelegate>& delegate) { delegate_ = delegate; }

  // The centroid of the touches that are down, in a view's coordinates (the
  // window's for a null view); the last centroid once they are up.
  Point locationInView(const View* view) const;
  std::size_t numberOfTouches() const { return touches_.size(); }

  // For the view that attaches the recogniser.
  void setView(const std::shared_ptr<View>& view) { view_ = view; }
  // The window's delivery: one phase of some of this recogniser's touches.
  void handleTouches(TouchPhase phase, const TouchSet& touches, const std::shared_ptr<Event>& event);
  // YES when it may take part in the touch (enabled, not yet decided).
  bool isTracking() const;

 protected:
  virtual void touchesBegan(const TouchSet&, const std::shared_ptr<Event>&) {}
  virtual void touchesMoved(const TouchSet&, const std::shared_ptr<Event>&) {}
  virtual void touchesEnded(const TouchSet&, const std::shared_ptr<Event>&) {}
  virtual void touchesCancelled(const TouchSet&, const std::shared_ptr<Event>&) {
    setState(state_ == GestureRecognizerState::Possible ? GestureRecognizerState::Failed
                                                        : GestureRecognizerState::Cancelled);
  }
  // Back to possible once every touch is up.
  virtual void reset() {}
  void setState(GestureRecognizerState state);
  const TouchSet& touches() const { return touches_; }
  // The location in the window where the first touch went down.
  Point startLocationInWindow() const { return start_; }

 private:
  bool mayBegin();
  void failOthers();
  void cancelTouchesInViews();
  void resetIfFinished();
  void fail();
  void releaseDelayedTouches();

  GestureRecognizerState state_ = GestureRecognizerState::Possible;
  std::vector<Action> actions_;
  std::weak_ptr<View> view_;
  std::weak_ptr<GestureRecognizerDelegate> delegate_;
  bool enabled_ = true;
  bool cancelsTouchesInView_ = true;
  bool delaysTouchesBegan_ = false;
  TouchSet touches_;
  Point lastLocation_;
  Point start_;
};

}  // namespace plat
