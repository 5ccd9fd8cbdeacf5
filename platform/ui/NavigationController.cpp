#include "platform/ui/NavigationController.h"

#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace plat {

NavigationController::NavigationController(std::shared_ptr<ViewController> root, std::string_view className)
    : ViewController(className) {
  if (root) addChildViewController(root);
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
  const auto& all = childViewControllers();
  return all.empty() ? nullptr : all.back();
}

const std::shared_ptr<NavigationBar>& NavigationController::navigationBar() {
  view();
  return bar_;
}

bool NavigationController::isNavigationBarHidden() const { return barHidden_; }

void NavigationController::setNavigationBarHidden(bool hidden) {
  barHidden_ = hidden;
  if (bar_) bar_->setHidden(hidden);
}

void NavigationController::loadView() {
  const Rect bounds = Screen::mainScreen()->bounds();
  auto container = std::make_shared<View>(bounds);
  setView(container);
  if (auto top = topViewController()) {
    auto shown = top->view();
    shown->setFrame(container->bounds());
    container->addSubview(shown);
  }
  bar_ = std::make_shared<NavigationBar>(Rect::make(0, 0, bounds.size.width, NavigationBar::heightForMainScreen()));
  bar_->setHidden(barHidden_);
  if (auto top = topViewController()) bar_->setItem(top->navigationItem());
  container->addSubview(bar_);
}

std::vector<ViewController*> NavigationController::childrenOnScreen() const {
  auto top = topViewController();
  if (!top || !top->isViewLoaded() || !isViewLoaded()) return {};
  return {top.get()};
}

}  // namespace plat
