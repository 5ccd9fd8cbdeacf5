#pragma once
// The first page of the ball's item list, made by the ball: its items are
// what the page's delegate (the ball) answers, and a tap on one of them is
// reported to it with the item's place.
#include <memory>

#include "VMHelper/editor/VMFloatingBallViewController.h"

// Every method is optional: the defaults are the answers of a delegate that
// has none, no items.
class VMFloatingBallRootControllerDelegate {
 public:
  virtual ~VMFloatingBallRootControllerDelegate() = default;
  virtual long numberOfItemsInViewController(VMFloatingBallViewController&) { return 0; }
  virtual std::shared_ptr<VMFloatingBallItemView> viewController_itemViewAtPosition(
      VMFloatingBallViewController&, const std::shared_ptr<VMFloatingBallPosition>&) {
    return nullptr;
  }
  virtual void viewController_didSelectedAtPosition(VMFloatingBallViewController&,
                                                    const std::shared_ptr<VMFloatingBallPosition>&) {}
};

class VMFloatingBallRootController : public VMFloatingBallViewController {
 public:
  VMFloatingBallRootController();
  // A page with no list yet: the delegate is asked when the items are.
  static std::shared_ptr<VMFloatingBallRootController> init();

  std::shared_ptr<VMFloatingBallRootControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<VMFloatingBallRootControllerDelegate>& delegate) { delegate_ = delegate; }

 protected:
  // As many items as the delegate counts (at most `maxCount`), each the view
  // it answers for its place and keeping that place; a place it answers no
  // view for is left out, and the others are not renumbered.
  void loadView() override;

 private:
  void itemGesture(plat::GestureRecognizer& recognizer);

  std::weak_ptr<VMFloatingBallRootControllerDelegate> delegate_;
};
