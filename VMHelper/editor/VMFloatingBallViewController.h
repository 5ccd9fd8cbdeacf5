#pragma once
// One page of the ball's item list: at most `maxCount` items, each with its
// place around the screen's centre, and a back item whose tap takes the
// ball's controller back to the page below. A page is a responder, not a
// view controller, and nothing shows its items: the tap on the ball opens
// the editor, never this list, so a page only holds them.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "VMHelper/editor/VMFloatingBallItemView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Responder.h"

class VMFloatingBallController;

class VMFloatingBallViewController : public plat::Responder,
                                     public std::enable_shared_from_this<VMFloatingBallViewController> {
 public:
  using Items = std::vector<std::shared_ptr<VMFloatingBallItemView>>;

  explicit VMFloatingBallViewController(std::string_view className = "VMFloatingBallViewController");
  // No list (`init`) leaves the items to `loadView`, the first time they are asked for.
  static std::shared_ptr<VMFloatingBallViewController> initWithItems(std::optional<Items> items = std::nullopt);

  const Items& items();
  // Keeps the first `maxCount` items and gives each its place among them.
  void setItems(std::optional<Items> items);
  const std::shared_ptr<VMFloatingBallItemView>& backItem() const { return backItem_; }
  void backGesture(plat::GestureRecognizer& recognizer);

  // The ball's controller the page belongs to; held weakly, as the controller holds its pages.
  std::shared_ptr<VMFloatingBallController> navigationController() const { return navigationController_.lock(); }
  void setNavigationController(const std::shared_ptr<VMFloatingBallController>& controller) {
    navigationController_ = controller;
  }

 protected:
  // The body of `initWithItems:`, for a page a shared pointer owns already
  // (its back item's tap holds it weakly).
  void setUpWithItems(std::optional<Items> items);
  // Keeps the first `maxCount` items at the places they have, for a page
  // whose items were placed as they were made.
  void keepItems(Items items);
  // Eight empty items, without places.
  virtual void loadView();
  virtual void viewDidLoad() {}

 private:
  std::optional<Items> items_;
  std::shared_ptr<VMFloatingBallItemView> backItem_;
  std::weak_ptr<VMFloatingBallController> navigationController_;
};
