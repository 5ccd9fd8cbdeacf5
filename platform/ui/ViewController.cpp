#include "platform/ui/ViewController.h"

#include <algorithm>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace plat {

ViewController::ViewController(std::string_view className) : Responder(className) {}

ViewController::ViewController(std::string_view className, std::string nibName, std::shared_ptr<Bundle> bundle)
    : Responder(className), nibName_(std::move(nibName)), nibBundle_(std::move(bundle)) {}

ViewController::~ViewController() {
  if (view_) view_->setViewController(nullptr);
  for (auto& child : children_) child->parent_ = nullptr;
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

// ---- containment ------------------------------------------------------------

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
  if (!child || child.get() == this || child->parent_ == this) return;
  // A controller above this one as a child would make the chain a ring.
  for (auto* p = parent_; p; p = p->parent_)
    if (p == child.get()) return;
  child->removeFromParentViewController();
  child->parent_ = this;
  children_.push_back(child);
}

void ViewController::removeFromParentViewController() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // The parent may hold the last reference: nothing of this object is
  // touched once it is out of the list.
  parent_ = nullptr;
  siblings.erase(std::remove_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; }),
                 siblings.end());
}

TabBarController* ViewController::tabBarController() const {
  for (auto* p = parent_; p; p = p->parent_)
    if (auto* tab = dynamic_cast<TabBarController*>(p)) return tab;
  return nullptr;
}

NavigationController* ViewController::navigationController() const {
  for (auto* p = parent_; p; p = p->parent_)
    if (auto* nav = dynamic_cast<NavigationController*>(p)) return nav;
  return nullptr;
}

const std::shared_ptr<NavigationItem>& ViewController::navigationItem() {
  if (!navigationItem_) navigationItem_ = std::make_shared<NavigationItem>();
  return navigationItem_;
}

ViewController* ViewController::topmostParent() {
  auto* top = this;
  while (top->parent_) top = top->parent_;
  return top;
}

// ---- appearance -------------------------------------------------------------

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
  if (appearing == isAppearing()) return;
  ++transition_;
  appearance_ = appearing ? Appearance::Appearing : Appearance::Disappearing;
  appearanceAnimated_ = animated;
  if (appearing) placeChildrenOnScreen();
  if (appearing)
    viewWillAppear(animated);
  else
    viewWillDisappear(animated);
  for (auto* child : childrenOnScreen()) child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
  if (appearance_ == Appearance::Appearing) {
    appearance_ = Appearance::Appeared;
    viewDidAppear(appearanceAnimated_);
  } else if (appearance_ == Appearance::Disappearing) {
    appearance_ = Appearance::Disappeared;
    viewDidDisappear(appearanceAnimated_);
  } else {
    return;
  }
  for (auto* child : childrenOnScreen()) child->endAppearanceTransition();
}

void ViewController::endAppearanceTransitionLater(bool animated) {
  if (!animated) return endAppearanceTransition();
  mainQueue().after(kTransitionDuration, [weak = weak_from_this(), transition = transition_] {
    auto self = weak.lock();
    if (self && self->transition_ == transition) self->endAppearanceTransition();
  });
}

// ---- presentation -----------------------------------------------------------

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
  if (!controller || presented_ || controller->presentingViewController() || controller->parent_) return;
  auto window = view()->window();
  if (!window) return;
  presented_ = controller;
  controller->presenting_ = shared_from_this();
  // The new screen covers the whole window, so the screen it covers leaves:
  // with its container, as the container's view is what is covered.
  auto* covered = topmostParent();
  auto shown = controller->view();
  covered->beginAppearanceTransition(false, animated);
  controller->beginAppearanceTransition(true, animated);
  shown->setFrame(window->bounds());
  window->addSubview(shown);
  covered->endAppearanceTransitionLater(animated);
  controller->endAppearanceTransitionLater(animated);
  finish(animated, std::move(completion));
}

void ViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion) {
  if (!presented_) {
    // A screen inside a container closes the container that was presented.
    if (auto presenter = presenting_.lock())
      presenter->dismissViewControllerAnimated(animated, std::move(completion));
    else if (parent_)
      parent_->dismissViewControllerAnimated(animated, std::move(completion));
    return;
  }
  // The whole stack above this controller goes, top first.
  std::vector<std::shared_ptr<ViewController>> leaving;
  for (auto c = presented_; c; c = c->presented_) leaving.insert(leaving.begin(), c);
  auto* uncovered = topmostParent();
  for (const auto& c : leaving) c->beginAppearanceTransition(false, animated);
  uncovered->beginAppearanceTransition(true, animated);
  for (const auto& c : leaving) {
    if (c->isViewLoaded()) c->view()->removeFromSuperview();
    c->presented_.reset();
    c->presenting_.reset();
  }
  presented_.reset();
  for (const auto& c : leaving) c->endAppearanceTransitionLater(animated);
  uncovered->endAppearanceTransitionLater(animated);
  finish(animated, std::move(completion));
}

Responder* ViewController::nextResponder() const { return view_ ? view_->superview().get() : nullptr; }

}  // namespace plat
