#include "platform/ui/Window.h"

#include <algorithm>

#include "platform/foundation/Process.h"
#include "platform/touch/Touch.h"
#include "platform/ui/Application.h"
#include "platform/ui/Event.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"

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

void Window::resignKeyWindow() {
  if (auto app = application_.lock(); app && isKeyWindow()) app->setKeyWindow(nullptr);
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
  if (controller == rootViewController_) return;
  // The new screen loads before the old one hears it is leaving, as in a tab switch.
  if (controller) controller->view();
  auto old = std::move(rootViewController_);
  if (old && old->isViewLoaded()) {
    if (!isHidden()) old->beginAppearanceTransition(false, false);
    auto oldView = old->view();
    if (oldView->superview().get() == this) oldView->removeFromSuperview();
    old->endAppearanceTransition();
  }
  rootViewController_ = std::move(controller);
  if (!rootViewController_) return;
  auto view = rootViewController_->view();
  view->setFrame(bounds());
  addSubview(view);
  if (!isHidden()) {
    rootViewController_->beginAppearanceTransition(true, false);
    rootViewController_->endAppearanceTransition();
  }
}

void Window::setHidden(bool hidden) {
  if (hidden == isHidden()) return;
  View::setHidden(hidden);
  if (!rootViewController_) return;
  rootViewController_->beginAppearanceTransition(!hidden, false);
  rootViewController_->endAppearanceTransition();
}

Responder* Window::nextResponder() const { return application_.lock().get(); }

void Window::sendEvent(const std::shared_ptr<Event>& event) {
  Process::current().runtime().send<void(const std::shared_ptr<Event>&)>(this, kSendEventSelector, event);
}

void Window::deliver(const std::shared_ptr<Event>& event) {
  if (handler_) {
    handler_(event);
    return;
  }
  if (event && event->type() == EventType::Touches) deliverTouches(event);
}

bool Window::admits(const View& hit, const Touch& touch, const Event& event) const {
  for (const auto& other : event.allTouches()) {
    if (other.get() == &touch || !other->isDown()) continue;
    auto v = other->view();
    if (!v) continue;
    // A view that takes one touch at a time keeps the first.
    if (v.get() == &hit && !hit.isMultipleTouchEnabled()) return false;
    // An exclusive-touch view tracks alone: it neither joins nor lets others join.
    if (v.get() != &hit && (hit.isExclusiveTouch() || v->isExclusiveTouch())) return false;
  }
  return true;
}

void Window::deliverTouches(const std::shared_ptr<Event>& event) {
  // Keep the tree alive while views and recognisers react.
  auto self = shared_from_this();
  const auto touches = event->touchesForWindow(this);
  for (const auto& touch : touches) {
    if (touch->phase() != TouchPhase::Began || touch->view()) continue;
    auto hit = hitTest(touch->locationInWindow(), event);
    if (!hit || !admits(*hit, *touch, *event)) continue;
    touch->setView(hit);
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
    for (auto v = hit; v; v = v->superview())
      for (const auto& r : v->gestureRecognizers()) {
        auto d = r->delegate();
        if (r->isEnabled() && (!d || d->gestureRecognizerShouldReceiveTouch(*r, *touch))) recognizers.push_back(r);
      }
    touch->setGestureRecognizers(recognizers);
  }

  static constexpr TouchPhase kPhases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended,
                                           TouchPhase::Cancelled};
  for (TouchPhase phase : kPhases) {
    // Recognisers first, each once with its touches of this phase.
    std::vector<std::pair<std::shared_ptr<GestureRecognizer>, TouchSet>> byRecognizer;
    for (const auto& touch : touches) {
      if (touch->phase() != phase || !touch->view()) continue;
      for (const auto& r : touch->gestureRecognizers()) {
        auto it = std::find_if(byRecognizer.begin(), byRecognizer.end(), [&](const auto& e) { return e.first == r; });
        if (it == byRecognizer.end())
          byRecognizer.emplace_back(r, TouchSet{touch});
        else
          it->second.push_back(touch);
      }
    }
    for (const auto& [r, set] : byRecognizer) r->handleTouches(phase, set, event);

    std::vector<std::pair<std::shared_ptr<View>, TouchSet>> byView;
    for (const auto& touch : touches) {
      if (touch->phase() != phase || touch->isCancelledForView()) continue;
      auto v = touch->view();
      if (!v) continue;
      if (phase == TouchPhase::Began) {
        const auto rs = touch->gestureRecognizers();
        touch->setDelayedForView(
            std::any_of(rs.begin(), rs.end(), [](const auto& r) { return r->holdsTouchesBegan(); }));
      }
      if (touch->isDelayedForView()) {
        // Its view heard no beginning, so it hears no end either.
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) touch->setDelayedForView(false);
        continue;
      }
      auto it = std::find_if(byView.begin(), byView.end(), [&](const auto& e) { return e.first == v; });
      if (it == byView.end())
        byView.emplace_back(v, TouchSet{touch});
      else
        it->second.push_back(touch);
    }
    for (const auto& [v, set] : byView) {
      switch (phase) {
        case TouchPhase::Began:
          v->touchesBegan(set, event);
          break;
        case TouchPhase::Moved:
          v->touchesMoved(set, event);
          break;
        case TouchPhase::Ended:
          v->touchesEnded(set, event);
          break;
        default:
          v->touchesCancelled(set, event);
          break;
      }
    }
  }
}

}  // namespace plat
