#include "platform/ui/TabBarController.h"

#include <algorithm>

#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace plat {

TabBarController::TabBarController(std::string_view className) : ViewController(className) {}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers) {
  const bool onScreen = isAppearing();
  auto shown = shown_.lock();
  for (auto child : std::vector<std::shared_ptr<ViewController>>(childViewControllers()))
    child->removeFromParentViewController();
  for (const auto& c : controllers) addChildViewController(c);
  if (selected_ >= childViewControllers().size()) selected_ = 0;
  const auto next = selectedViewController();
  if (!onScreen || shown == next) return;
  if (next) next->view();
  if (shown) shown->beginAppearanceTransition(false, false);
  showSelected();
  if (next) next->beginAppearanceTransition(true, false);
  if (shown) shown->endAppearanceTransition();
  if (next) next->endAppearanceTransition();
}

void TabBarController::setSelectedIndex(std::size_t index) {
  if (index >= childViewControllers().size() || index == selected_) return;
  selected_ = index;
  if (!isAppearing()) return;
  auto old = shown_.lock();
  auto next = selectedViewController();
  // The platform's order: the new screen loads, the old one hears it is
  // leaving before the new one hears it is coming, and likewise when done.
  next->view();
  if (old) old->beginAppearanceTransition(false, false);
  showSelected();
  next->beginAppearanceTransition(true, false);
  if (old) old->endAppearanceTransition();
  next->endAppearanceTransition();
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
  const auto& all = childViewControllers();
  return selected_ < all.size() ? all[selected_] : nullptr;
}

const std::shared_ptr<View>& TabBarController::tabBar() {
  view();
  return tabBar_;
}

void TabBarController::loadView() {
  const Rect bounds = Screen::mainScreen()->bounds();
  setView(std::make_shared<View>(bounds));
  tabBar_ = std::make_shared<View>(Rect::make(0, bounds.size.height - kTabBarHeight, bounds.size.width, kTabBarHeight),
                                   "UITabBar");
  tabBar_->setBackgroundColor(Color::white(0.97));
  view()->addSubview(tabBar_);
}

Rect TabBarController::screenFrame() {
  const Rect b = view()->bounds();
  if (!tabBar_ || tabBar_->isHidden()) return b;
  return Rect::make(b.origin.x, b.origin.y, b.size.width, std::max(0.0, b.size.height - kTabBarHeight));
}

void TabBarController::showSelected() {
  auto old = shown_.lock();
  auto next = selectedViewController();
  if (old && old != next && old->isViewLoaded() && old->view()->superview() == view())
    old->view()->removeFromSuperview();
  shown_ = next;
  if (!next) return;
  auto v = next->view();
  v->setFrame(screenFrame());
  // Below the tab bar, which stays in front.
  view()->insertSubview(v, 0);
}

void TabBarController::placeChildrenOnScreen() {
  if (shown_.lock() != selectedViewController()) showSelected();
}

std::vector<ViewController*> TabBarController::childrenOnScreen() const {
  auto shown = shown_.lock();
  if (!shown) return {};
  return {shown.get()};
}

}  // namespace plat
