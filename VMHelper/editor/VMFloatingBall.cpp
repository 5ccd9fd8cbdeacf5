#include "VMHelper/editor/VMFloatingBall.h"

#include <algorithm>

#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/editor/VMFloatingBallLayout.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Values.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"

namespace {
void registerBall(plat::Process& process) { process.runtime().registerClass("VMFloatingBall"); }
const plat::ProcessStartHook kRegisterBall(registerBall);
}  // namespace

VMFloatingBall::VMFloatingBall() : plat::Object("VMFloatingBall") {}

std::shared_ptr<VMFloatingBall> VMFloatingBall::sharedInstance() {
  return plat::Process::current().singleton<VMFloatingBall>([] {
    auto ball = std::make_shared<VMFloatingBall>();
    ball->setUp();
    return ball;
  });
}

void VMFloatingBall::setUp() {
  auto root = VMFloatingBallRootController::init();
  root->setDelegate(shared_from_this());
  controller_ = VMFloatingBallController::initWithRootViewController(root);
  controller_->setDelegate(shared_from_this());
  ballPoint_ = VMFloatingBallLayout::cotentViewDefaultPoint();
  plat::NotificationCenter::defaultCenter()->addObserver(shared_from_this(), &VMFloatingBall::keyboardWillChangeFrame,
                                                         plat::Keyboard::kWillChangeFrameNotification);
}

void VMFloatingBall::showFloatingBall() {
  const double w = VMFloatingBallLayout::itemImageWidth();
  window_ = std::make_shared<VMNoStateBarWindow>(plat::Rect::make(0, 0, w, w));
  window_->setCenter(ballPoint_);
  window_->setWindowLevel(kWindowLevel);
  window_->setBackgroundColor(plat::Color::clear());
  window_->setClipsToBounds(true);
  window_->setRootViewController(controller_);
  makeVisibleWindow();
  hide(false);
}

void VMFloatingBall::makeVisibleWindow() {
  if (!window_) return;
  auto previous = plat::Application::sharedApplication()->keyWindow();
  window_->makeKeyAndVisible();
  if (previous) previous->makeKeyWindow();
}

void VMFloatingBall::hide(bool hidden) {
  if (window_) window_->setHidden(hidden || VMTouchManager::sharedManager()->floatingBallIsHide());
}

void VMFloatingBall::fitWindow(double side) {
  if (!window_) return;
  window_->setFrame(plat::Rect::make(0, 0, side, side));
  window_->setCenter(ballPoint_);
  window_->layer().setCornerRadius(side / 2);
  controller_->view()->setFrame(plat::Rect::make(0, 0, side, side));
  controller_->moveContentViewToPoint({side / 2, side / 2});
}

void VMFloatingBall::didSpread() {
  // A finger that rested on the ball while a key opened the editor ends its
  // tap on a hidden ball: that tap would close what the key just opened.
  if (window_ && window_->isHidden()) return;
  if (auto d = delegate_.lock()) d->assTouchdidSpread();
}

long VMFloatingBall::numberOfItemsInViewController(VMFloatingBallViewController& page) {
  auto d = delegate_.lock();
  return d ? d->numberOfItemsInViewController(page) : 0;
}

std::shared_ptr<VMFloatingBallItemView> VMFloatingBall::viewController_itemViewAtPosition(
    VMFloatingBallViewController& page, const std::shared_ptr<VMFloatingBallPosition>& position) {
  auto d = delegate_.lock();
  return d ? d->viewController_itemViewAtPosition(page, position) : nullptr;
}

void VMFloatingBall::viewController_didSelectedAtPosition(VMFloatingBallViewController& page,
                                                          const std::shared_ptr<VMFloatingBallPosition>& position) {
  if (auto d = delegate_.lock()) d->viewController_didSelectedAtPosition(page, position);
}

void VMFloatingBall::navigationController_actionBeginAtPoint(VMFloatingBallController& controller, plat::Point) {
  controller.changeContentItemWithToMax();
  coverWindowPoint_ = {0, 0};
  const plat::Size s = VMFloatingBallLayout::landscapeScreenSize();
  const plat::Rect full = plat::Rect::make(0, 0, s.width, s.height);
  if (window_) {
    window_->setFrame(full);
    window_->layer().setCornerRadius(VMFloatingBallLayout::itemImageWidth() / 2);
  }
  controller.view()->setFrame(full);
  controller.moveContentViewToPoint(ballPoint_);
}

void VMFloatingBall::navigationController_actionEndAtPoint(VMFloatingBallController&, plat::Point point) {
  ballPoint_ = point;
  fitWindow(VMFloatingBallLayout::itemImageWidth());
}

void VMFloatingBall::navigationController_alphaEndAtPosition(VMFloatingBallController& controller, std::int32_t edge) {
  controller.changeContentItemWithToMin();
  fitWindow(VMFloatingBallLayout::itemMinImageWidth());
  const plat::Point move = towardEdge(edge);
  ballPoint_ = {ballPoint_.x + move.x, ballPoint_.y + move.y};
  if (window_) window_->setCenter(ballPoint_);
}

plat::Point VMFloatingBall::towardEdge(std::int32_t edge) {
  const double half = VMFloatingBallLayout::itemImageWidth() / 2;
  switch (edge) {
    case VMFloatingBallController::kTop:
      return {0, -half};
    case VMFloatingBallController::kBottom:
      return {0, half};
    case VMFloatingBallController::kLeft:
      return {-half, 0};
    case VMFloatingBallController::kRight:
      return {half, 0};
    default:
      return {0, 0};
  }
}

void VMFloatingBall::showBig() {
  if (controller_->getContentAlpha() > 0.5) return;
  controller_->setContentAlpha(1.0);
  controller_->changeContentItemWithToMax();
  const plat::Point back = towardEdge(controller_->pos());
  ballPoint_ = {ballPoint_.x - back.x, ballPoint_.y - back.y};
  fitWindow(VMFloatingBallLayout::itemImageWidth());
}

void VMFloatingBall::keyboardWillChangeFrame(const plat::Notification& notification) {
  // Before the ball is first shown there is nothing to move, and its place
  // must stay the default one it will show at.
  if (!window_) return;
  const auto end = plat::Keyboard::frameInUserInfo(notification.userInfo, plat::Keyboard::kFrameEndUserInfoKey);
  if (!end) return;
  const plat::Json& info = notification.userInfo;
  const char* const durationKey = plat::Keyboard::kAnimationDurationUserInfoKey;
  const double duration = info.contains(durationKey) ? plat::doubleValue(info[durationKey]) : 0;

  // No finger may grab the ball on its way.
  window_->setUserInteractionEnabled(false);
  const double keyboardTop = end->minY();
  const bool rising = keyboardTop < plat::Screen::mainScreen()->bounds().size.height;
  if (rising) coverWindowPoint_ = ballPoint_;
  const plat::Point c = window_->center();
  double y = c.y;
  // Never below where the keyboard found the ball: a ball above the keyboard
  // stays, and a falling keyboard takes it back to its old place. Measured
  // from the screen's foot, the fall would leave a faded ball half off the
  // bottom edge short of it by the half that was off the screen.
  if (coverWindowPoint_ != plat::Point{0, 0})
    y = rising ? std::min(c.y + keyboardTop - window_->frame().maxY(), coverWindowPoint_.y) : coverWindowPoint_.y;
  // The ball's place is where it is going: the editor closing meanwhile
  // brings it back to full size from there, not from where the keyboard
  // found it (a ball the keyboard had lifted was left in mid-screen).
  ballPoint_ = {c.x, y};
  std::weak_ptr<VMFloatingBall> weak = weak_from_this();
  plat::View::animateWithDuration(
      duration,
      [this, c, y] {
        window_->setCenter({c.x, y});
      },
      [weak](bool) {
        auto self = weak.lock();
        if (!self || !self->window_) return;
        self->ballPoint_ = self->window_->center();
        self->window_->setUserInteractionEnabled(true);
        // Systems up to 9 want the moved window made visible again; the game keeps the key window.
        if (plat::integerValueText(plat::Device::currentDevice()->systemVersion()) <= 9 && !self->window_->isHidden())
          self->makeVisibleWindow();
      });
}
