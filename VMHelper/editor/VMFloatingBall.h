#pragma once
// The one floating ball of the process: its own small window at the highest
// level, resized on every step its controller reports (full screen while
// dragged, a ball-sized square at rest, a smaller square half off the edge
// when idle), lifted out of the way of the on-screen keyboard, and the tap
// passed on to the editor shell. The questions of its item list's first page
// go to the shell too.
#include <limits>
#include <memory>

#include "VMHelper/editor/VMFloatingBallController.h"
#include "VMHelper/editor/VMFloatingBallRootController.h"
#include "VMHelper/views/VMNoStateBarWindow.h"
#include "platform/foundation/NotificationCenter.h"

// The ball's user; every method is optional. It answers the questions of the
// item list's first page as the page's own delegate would, and hears the tap.
// The editor shell implements the tap only, so the item list has no items.
class VMFloatingBallDelegate : public VMFloatingBallRootControllerDelegate {
 public:
  virtual void assTouchdidSpread() {}
};

class VMFloatingBall : public plat::Object,
                       public VMFloatingBallControllerDelegate,
                       public VMFloatingBallRootControllerDelegate,
                       public std::enable_shared_from_this<VMFloatingBall> {
 public:
  // The largest level a window can have: above every other window, the
  // keyboard's and the mouse cursor's among them.
  static constexpr double kWindowLevel = std::numeric_limits<double>::max();

  VMFloatingBall();
  static std::shared_ptr<VMFloatingBall> sharedInstance();

  void setDelegate(const std::shared_ptr<VMFloatingBallDelegate>& delegate) { delegate_ = delegate; }
  void showFloatingBall();
  // Hidden when asked or when the player hid the ball in the settings.
  void hide(bool hidden);
  void beginTimer() { controller_->beginTimer(); }
  void stopTimer() { controller_->stopTimer(); }
  void showBig();
  // Shows the window without taking the key status from the game.
  void makeVisibleWindow();
  // A rising keyboard lifts a ball it would cover to just above itself; the
  // falling keyboard puts it back, unless the player has moved it since.
  void keyboardWillChangeFrame(const plat::Notification& notification);
  const std::shared_ptr<VMFloatingBallController>& navigationController() const { return controller_; }
  const std::shared_ptr<VMNoStateBarWindow>& window() const { return window_; }
  // The ball's centre on the screen.
  plat::Point ballPoint() const { return ballPoint_; }

  void didSpread() override;
  void navigationController_actionBeginAtPoint(VMFloatingBallController& controller, plat::Point point) override;
  void navigationController_actionEndAtPoint(VMFloatingBallController& controller, plat::Point point) override;
  void navigationController_alphaEndAtPosition(VMFloatingBallController& controller, std::int32_t edge) override;
  // The item list's questions, for the delegate to answer.
  long numberOfItemsInViewController(VMFloatingBallViewController& page) override;
  std::shared_ptr<VMFloatingBallItemView> viewController_itemViewAtPosition(
      VMFloatingBallViewController& page, const std::shared_ptr<VMFloatingBallPosition>& position) override;
  void viewController_didSelectedAtPosition(VMFloatingBallViewController& page,
                                            const std::shared_ptr<VMFloatingBallPosition>& position) override;

 private:
  void setUp();
  // The window becomes a square of `side` centred at the ball point, the ball in its middle.
  void fitWindow(double side);
  // Half a full ball toward the edge (0 top, 1 bottom, 2 left, 3 right); no
  // move toward any other.
  static plat::Point towardEdge(std::int32_t edge);

  std::shared_ptr<VMFloatingBallController> controller_;
  std::shared_ptr<VMNoStateBarWindow> window_;
  std::weak_ptr<VMFloatingBallDelegate> delegate_;
  plat::Point ballPoint_;
  // Where the keyboard found the ball, to put it back there; (0, 0) once the
  // player has moved it, so that it stays where they left it.
  plat::Point coverWindowPoint_;
};
