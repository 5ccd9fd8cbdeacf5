#include "VMHelper/editor/VMFloatingBall.h"

#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/editor/VMFloatingBallLayout.h"
#include "platform/foundation/Process.h"
#include "platform/ui/Application.h"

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
  controller_ = VMFloatingBallController::initWithRootViewController(nullptr);
  controller_->setDelegate(shared_from_this());
  ballPoint_ = VMFloatingBallLayout::cotentViewDefaultPoint();
}

void VMFloatingBall::showFloatingBall() {
  const double w = VMFloatingBallLayout::itemImageWidth();
  window_ = std::make_shared<VMNoStateBarWindow>(plat::Rect::make(0, 0, w, w));
  window_->setCenter(ballPoint_);
  window_->setWindowLevel(kWindowLevel);
  window_->setBackgroundColor(plat::Color::clear());
  window_->setClipsToBounds(true);
  window_->setRootViewController(controller_);
  // Shown without keeping the key status.
  auto previous = plat::Application::sharedApplication()->keyWindow();
  window_->makeKeyAndVisible();
  if (previous) previous->makeKeyWindow();
  hide(false);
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
  if (auto d = delegate_.lock()) d->assTouchdidSpread();
}

void VMFloatingBall::navigationController_actionBeginAtPoint(VMFloatingBallController& controller, plat::Point) {
  controller.changeContentItemWithToMax();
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
  const double half = VMFloatingBallLayout::itemImageWidth() / 2;
  switch (edge) {
    case VMFloatingBallController::kTop:
      ballPoint_.y -= half;
      break;
    case VMFloatingBallController::kBottom:
      ballPoint_.y += half;
      break;
    case VMFloatingBallController::kLeft:
      ballPoint_.x -= half;
      break;
    default:
      ballPoint_.x += half;
      break;
  }
  if (window_) window_->setCenter(ballPoint_);
}

void VMFloatingBall::showBig() {
  if (controller_->getContentAlpha() > 0.5) return;
  controller_->setContentAlpha(1.0);
  controller_->changeContentItemWithToMax();
  const double half = VMFloatingBallLayout::itemImageWidth() / 2;
  switch (controller_->pos()) {
    case VMFloatingBallController::kTop:
      ballPoint_.y += half;
      break;
    case VMFloatingBallController::kBottom:
      ballPoint_.y -= half;
      break;
    case VMFloatingBallController::kLeft:
      ballPoint_.x += half;
      break;
    default:
      ballPoint_.x -= half;
      break;
  }
  fitWindow(VMFloatingBallLayout::itemImageWidth());
}
