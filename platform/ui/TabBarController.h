#pragma once
// A tab bar controller: one of its screens at a time fills its view, above a
// tab bar at the bottom. The editor hides the bar and switches screens by
// code (`setSelectedIndex`). A screen's view is loaded only when it is first
// shown, so a screen that is never selected never loads.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/ViewController.h"

namespace plat {

class TabBarController : public ViewController {
 public:
  static constexpr double kTabBarHeight = 49;

  explicit TabBarController(std::string_view className = "UITabBarController");

  // The screens, in tab order; each becomes a child of this controller. The
  // selection stays where it was when that tab is still there, else goes to 0.
  void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers);
  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return childViewControllers(); }

  std::size_t selectedIndex() const { return selected_; }
  // Shows the screen of that tab: at once while this controller is on
  // screen, else when it appears. An index without a tab changes nothing.
  void setSelectedIndex(std::size_t index);
  std::shared_ptr<ViewController> selectedViewController() const;

  // Made with the view; hiding it gives the screens the whole view.
  const std::shared_ptr<View>& tabBar();

 protected:
  void loadView() override;
  std::vector<ViewController*> childrenOnScreen() const override;
  void placeChildrenOnScreen() override;

 private:
  // Puts the selected screen's view in place of the one shown (appearance
  // is the caller's).
  void showSelected();
  Rect screenFrame();

  std::shared_ptr<View> tabBar_;
  std::size_t selected_ = 0;
  std::weak_ptr<ViewController> shown_;
};

}  // namespace plat
