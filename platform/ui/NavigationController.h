#pragma once
// A navigation controller: a screen under a navigation bar that shows the
// screen's navigation item (title, left item). The screen's view fills the
// controller's whole view and the bar lies over its top, so a screen lays
// out below the bar itself. The library's screens never push a second
// screen: the root is the only one.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/ViewController.h"

namespace plat {

class NavigationBar;

class NavigationController : public ViewController {
 public:
  // `initWithRootViewController:`.
  explicit NavigationController(std::shared_ptr<ViewController> root,
                                std::string_view className = "UINavigationController");

  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return childViewControllers(); }
  std::shared_ptr<ViewController> topViewController() const;
  // Made with the view.
  const std::shared_ptr<NavigationBar>& navigationBar();
  bool isNavigationBarHidden() const;
  void setNavigationBarHidden(bool hidden);

 protected:
  void loadView() override;
  std::vector<ViewController*> childrenOnScreen() const override;

 private:
  std::shared_ptr<NavigationBar> bar_;
  bool barHidden_ = false;
};

}  // namespace plat
