#include "platform/ui/ViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace plat {

ViewController::ViewController(std::string_view className) : Responder(className) {}

ViewController::ViewController(std::string_view className, std::string nibName, std::shared_ptr<Bundle> bundle)
    : Responder(className), nibName_(std::move(nibName)), nibBundle_(std::move(bundle)) {}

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

void ViewController::loadView() {
  if (!nibName_.empty()) {
    auto self = weak_from_this().lock();
    auto bundle = nibBundle_ ? nibBundle_ : Bundle::mainBundle();
    // The platform stops the app when a controller's nib is missing or broken;
    // here the screen gets a plain view and the log says which nib and why.
    if (!self)
      logLine("nib " + nibName_ + " not loaded: its owner " + className() + " is not shared");
    else if (auto loading = Nib::loadNibNamed(bundle, nibName_, self); loading.error)
      logLine("nib not loaded: " + loading.error->message());
    else if (!view_)
      logLine("nib " + nibName_ + " connects no \"view\" of its owner " + className());
    if (view_) return;
  }
  setView(std::make_shared<View>(Screen::mainScreen()->bounds()));
}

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
