#include "platform/ui/GestureRecognizer.h"

#include <algorithm>
#include <map>

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace plat {

GestureRecognizer::GestureRecognizer(Action action, std::string_view className) : Object(className) {
  addTarget(std::move(action));
}

void GestureRecognizer::addTarget(Action action) {
  if (action) actions_.push_back(std::move(action));
}

void GestureRecognizer::setEnabled(bool enabled) {
  enabled_ = enabled;
  // Switching it off in the middle of a gesture ends that gesture.
  if (!enabled && (state_ == GestureRecognizerState::Began || state_ == GestureRecognizerState::Changed))
    setState(GestureRecognizerState::Cancelled);
  // Nor may a switched-off recogniser keep touches from their views.
  if (!enabled) releaseDelayedTouches();
}

bool GestureRecognizer::holdsTouchesBegan() const {
  return delaysTouchesBegan_ && enabled_ && state_ == GestureRecognizerState::Possible;
}

bool GestureRecognizer::isTracking() const {
  return enabled_ && state_ != GestureRecognizerState::Failed && state_ != GestureRecognizerState::Ended &&
         state_ != GestureRecognizerState::Cancelled;
}

Point GestureRecognizer::locationInView(const View* view) const {
  Point inWindow = lastLocation_;
  const Touch* any = touches_.empty() ? nullptr : touches_.front().get();
  if (any) {
    Point sum;
    for (const auto& t : touches_) sum = sum + t->locationInWindow();
    const auto n = static_cast<double>(touches_.size());
    inWindow = {sum.x / n, sum.y / n};
  }
  auto myView = view_.lock();
  auto window = myView ? myView->window() : nullptr;
  if (!view || !window) return inWindow;
  return view->convertPointFromView(inWindow, window.get());
}

void GestureRecognizer::handleTouches(TouchPhase phase, const TouchSet& touches, const std::shared_ptr<Event>& event) {
  if (!isTracking()) {
    // A decided recogniser only counts its touches until they are up.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
      for (const auto& t : touches) std::erase(touches_, t);
      resetIfFinished();
    }
    return;
  }
  switch (phase) {
    case TouchPhase::Began:
      if (touches_.empty() && !touches.empty()) start_ = touches.front()->locationInWindow();
      for (const auto& t : touches) touches_.push_back(t);
      touchesBegan(touches, event);
      break;
    case TouchPhase::Moved:
      touchesMoved(touches, event);
      break;
    case TouchPhase::Ended:
      touchesEnded(touches, event);
      break;
    case TouchPhase::Cancelled:
      touchesCancelled(touches, event);
      break;
    case TouchPhase::Stationary:
      break;
  }
  if (!touches_.empty()) lastLocation_ = locationInView(nullptr);
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
    for (const auto& t : touches) std::erase(touches_, t);
    resetIfFinished();
  }
}

void GestureRecognizer::resetIfFinished() {
  if (!touches_.empty()) return;
  // A continuous gesture still running waits for its subclass to end it.
  if (state_ == GestureRecognizerState::Began || state_ == GestureRecognizerState::Changed) return;
  state_ = GestureRecognizerState::Possible;
  reset();
}

void GestureRecognizer::setState(GestureRecognizerState state) {
  if (state == state_ && state != GestureRecognizerState::Changed) return;
  if (!isTracking() && state != GestureRecognizerState::Possible) return;
  const bool starting = state_ == GestureRecognizerState::Possible &&
                        (state == GestureRecognizerState::Began || state == GestureRecognizerState::Ended);
  if (starting) {
    if (!mayBegin()) {
      fail();
      return;
    }
    // Cancelling first: the others' failure must not hand the views touches
    // that this recogniser is taking.
    if (cancelsTouchesInView_) cancelTouchesInViews();
    failOthers();
  }
  state_ = state;
  if (state == GestureRecognizerState::Failed) releaseDelayedTouches();
  if (state == GestureRecognizerState::Possible || state == GestureRecognizerState::Failed) return;
  // Keeps the recogniser alive while an action may drop it.
  auto keep = shared_from_this();
  const auto actions = actions_;
  for (const auto& action : actions) action(*this);
}

void GestureRecognizer::fail() {
  state_ = GestureRecognizerState::Failed;
  releaseDelayedTouches();
}

void GestureRecognizer::releaseDelayedTouches() {
  if (!delaysTouchesBegan_) return;
  // A copy: a view's answer may change what this recogniser tracks.
  const TouchSet touches = touches_;
  for (const auto& t : touches) {
    if (!t->isDelayedForView()) continue;
    const auto others = t->gestureRecognizers();
    if (std::any_of(others.begin(), others.end(),
                    [this](const auto& r) { return r.get() != this && r->holdsTouchesBegan(); }))
      continue;
    t->setDelayedForView(false);
    if (auto v = t->view(); v && !t->isCancelledForView()) v->touchesBegan({t}, nullptr);
  }
}

bool GestureRecognizer::mayBegin() {
  if (auto d = delegate_.lock(); d && !d->gestureRecognizerShouldBegin(*this)) return false;
  // The view under each touch may refuse (a button keeps its own tap).
  for (const auto& t : touches_)
    if (auto v = t->view(); v && !v->gestureRecognizerShouldBegin(*this)) return false;
  return true;
}

void GestureRecognizer::failOthers() {
  auto d = delegate_.lock();
  for (const auto& t : touches_)
    for (const auto& other : t->gestureRecognizers()) {
      if (other.get() == this || other->state_ != GestureRecognizerState::Possible) continue;
      auto od = other->delegate_.lock();
      const bool together = (d && d->gestureRecognizerShouldRecognizeSimultaneously(*this, *other)) ||
                            (od && od->gestureRecognizerShouldRecognizeSimultaneously(*other, *this));
      if (!together) other->fail();
    }
}

void GestureRecognizer::cancelTouchesInViews() {
  // One cancellation per view, with that view's touches.
  std::vector<std::pair<std::shared_ptr<View>, TouchSet>> byView;
  for (const auto& t : touches_) {
    auto v = t->view();
    if (!v || t->isCancelledForView()) continue;
    t->setCancelledForView(true);
    // A view that never heard of the touch is not told it is over.
    if (t->isDelayedForView()) {
      t->setDelayedForView(false);
      continue;
    }
    auto it = std::find_if(byView.begin(), byView.end(), [&](const auto& e) { return e.first == v; });
    if (it == byView.end())
      byView.emplace_back(v, TouchSet{t});
    else
      it->second.push_back(t);
  }
  for (const auto& [v, set] : byView) v->touchesCancelled(set, nullptr);
}

}  // namespace plat
