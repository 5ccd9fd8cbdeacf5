#pragma once
// The view controller inside the floating ball's window: the ball's views,
// the tap that opens the editor, the drag, the snap to an edge and the idle
// fade. Coordinates are the root view's: the small window's while the ball
// rests, the screen's while it is dragged (the ball resizes its window).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "VMHelper/editor/VMFloatingBallItemView.h"
#include "VMHelper/editor/VMFloatingBallPosition.h"
#include "VMHelper/editor/VMFloatingBallViewController.h"
#include "VMHelper/editor/VMLandscape.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/VisualEffectView.h"

class VMFloatingBallController;

// The ball's side of the controller; every method is optional.
class VMFloatingBallControllerDelegate {
 public:
  virtual ~VMFloatingBallControllerDelegate() = default;
  virtual void navigationController_actionBeginAtPoint(VMFloatingBallController&, plat::Point) {}
  virtual void navigationController_actionEndAtPoint(VMFloatingBallController&, plat::Point) {}
  virtual void navigationController_alphaEndAtPosition(VMFloatingBallController&, std::int32_t) {}
  virtual void didSpread() {}
};

class VMFloatingBallController : public VMLandscape<plat::ViewController> {
 public:
  // Edges of `position`.
  enum : std::int32_t { kTop = 0, kBottom = 1, kLeft = 2, kRight = 3 };

  VMFloatingBallController();
  // The root page is a new plain one when none is given.
  static std::shared_ptr<VMFloatingBallController> initWithRootViewController(
      std::shared_ptr<VMFloatingBallViewController> root);

  void beginTimer();
  void stopTimer();
  void timerFired();

  void setContentPoint(plat::Point point);
  void moveContentViewToPoint(plat::Point point) { setContentPoint(point); }
  plat::Point contentPoint() const { return contentPoint_; }
  void setContentAlpha(double alpha);
  double getContentAlpha() const { return contentAlpha_; }
  double contentAlpha() const { return contentAlpha_; }
  void changeContentItemWithToMin();
  void changeContentItemWithToMax();
  std::int32_t pos() const { return position_; }

  // The tap, the drag and the snap.
  void spread();
  void shrink() {}  // folds the menu, which is never spread
  void panGestureAction(plat::GestureRecognizer& recognizer);
  plat::Point stickToPointByHorizontal();
  plat::Point makePointValid(plat::Point point) const;
  void invokeActionBeginDelegate();
  void invokeActionEndDelegate();

  // The item list's pages: a page opened from an item of the one below, and
  // back to that one (the root page stays).
  void pushViewController(const std::shared_ptr<VMFloatingBallViewController>& page,
                          const std::shared_ptr<VMFloatingBallPosition>& position);
  void popViewController();

  const std::shared_ptr<VMFloatingBallItemView>& contentItem() const { return contentItem_; }
  const std::vector<std::shared_ptr<VMFloatingBallViewController>>& viewControllers() const { return viewControllers_; }
  // The places of the items the pages above the root were opened from.
  const std::vector<std::shared_ptr<VMFloatingBallPosition>>& pushPosition() const { return pushPosition_; }
  bool isShow() const { return show_; }
  void setShow(bool show) { show_ = show; }
  std::shared_ptr<VMFloatingBallControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<VMFloatingBallControllerDelegate>& delegate) { delegate_ = delegate; }
  const std::shared_ptr<plat::View>& contentView() const { return contentView_; }
  const std::shared_ptr<plat::VisualEffectView>& effectView() const { return effectView_; }
  const std::shared_ptr<plat::Timer>& timer() const { return timer_; }

 protected:
  void loadView() override;
  void viewDidLoad() override;

 private:
  std::int32_t position_ = kTop;
  bool show_ = false;
  std::shared_ptr<VMFloatingBallItemView> contentItem_;
  std::vector<std::shared_ptr<VMFloatingBallViewController>> viewControllers_;
  std::weak_ptr<VMFloatingBallControllerDelegate> delegate_;
  std::vector<std::shared_ptr<VMFloatingBallPosition>> pushPosition_;
  std::shared_ptr<plat::View> contentView_;
  std::shared_ptr<plat::VisualEffectView> effectView_;
  double contentAlpha_ = 1.0;
  std::shared_ptr<plat::Timer> timer_;
  plat::Point contentPoint_;
  // Where the finger grabbed the ball, from its centre, for the length of one drag.
  std::optional<plat::Point> grabOffset_;
  // A let-go ball on its way to the edge, and which let-go that was.
  bool gliding_ = false;
  std::uint64_t glides_ = 0;
};
