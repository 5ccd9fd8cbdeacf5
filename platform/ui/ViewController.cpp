#include "platform/ui/ViewController.h"

#include "platform/foundation/Dispatch.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace plat {

ViewController::ViewController(std::string_view className) : Responder(className) {}

ViewController::~ViewController() {
  if (view_) view_->setViewController(nullptr);
}

std::shared_ptr<View> ViewController::view() {
  if (!view_) {
    loadView();
    if (!view_) setView(std::make_shared<View>(Screen::mainScreen()->bounds()));
    viewDidLoad();
  }
  return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
  if (view_) view_->setViewController(nullptr);
  view_ = std::move(view);
  if (view_) view_->setViewController(this);
}

void ViewController::loadView() { setView(std::make_shared<View>(Screen::mainScreen()->bounds())); }

namespace {
void finish(bool animated, std::function<void()> completion) {
  if (!completion) return;
  if (animated)
    mainQueue().after(ViewController::kTransitionDuration, std::move(completion));
  else
    completion();
}
}  // namespace

void ViewController::presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                                           std::function<void()> completion) {
  if (!controller || presented_ || controller->presentingViewController()) return;
  auto window = view()->window();
  if (!window) return;
  presented_ = controller;
  controller->presenting_ = shared_from_this();
  auto shown = controller->view();
  shown->setFrame(window->bounds());
  window->addSubview(shown);
  finish(animated, std::move(completion));
}

void ViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion) {
  if (!presented_) {
    if (auto presenter = presenting_.lock()) presenter->dismissViewControllerAnimated(animated, std::move(completion));
    return;
  }
  // The whole stack above this controller goes, top first.
  for (auto c = presented_; c;) {
    auto next = c->presented_;
    if (c->isViewLoaded()) c->view()->removeFromSuperview();
    c->presented_.reset();
    c->presenting_.reset();
    c = next;
  }
  presented_.reset();
  finish(animated, std::move(completion));
}

Responder* ViewController::nextResponder() const { return view_ ? view_->superview().get() : nullptr; }

}  // namespace plat
