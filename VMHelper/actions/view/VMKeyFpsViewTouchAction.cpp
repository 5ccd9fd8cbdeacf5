#include "VMHelper/actions/view/VMKeyFpsViewTouchAction.h"

#include <algorithm>

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMMouseEvent.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadOffsetEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadPointEvent.h"
#include "VMHelper/actions/VMActionOrder.h"
#include "VMHelper/actions/view/VMTouchpadFPSAction.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/format/VMLayoutFormat.h"

namespace {

const VMAction::ClassRegistration kRegisterVMKeyFpsViewTouchAction("VMKeyFpsViewTouchAction");

// One pad feeds every free-look key.
VMTouchpadFPSAction::PadPoint lastPadPoint;

}  // namespace

VMKeyFpsViewTouchAction::VMKeyFpsViewTouchAction() : VMAction("VMKeyFpsViewTouchAction") {}

std::shared_ptr<VMAction> VMKeyFpsViewTouchAction::fromLayout(VMLayoutEntry& entry) {
  using F = VMLayoutFormat;
  const plat::Json& p = entry.parameters();
  auto action = std::make_shared<VMKeyFpsViewTouchAction>();
  action->setX(F::real(p, "x"));
  action->setY(F::real(p, "y"));
  action->setV(F::real(p, "v"));
  action->setR(F::real(p, "r"));
  action->setMode(F::integer(p, "mode"));
  action->setControllerId(F::integer(p, "controller"));
  return action;
}

void VMKeyFpsViewTouchAction::makeActive() {
  keyDown_ = false;
  modeIsOn_ = false;
  state_ = State::Idle;
  queue_.clear();
  if (timer_) timer_->invalidate();
  timer_ = scheduledTimer(kTickTime, &VMKeyFpsViewTouchAction::onQueueTick, true);
  if (gamepadTimer_) gamepadTimer_->invalidate();
  gamepadTimer_ = nullptr;
  if (controllerId_ == static_cast<std::int64_t>(Controller::LeftStick) ||
      controllerId_ == static_cast<std::int64_t>(Controller::RightStick))
    gamepadTimer_ = scheduledTimer(kTickTime, &VMKeyFpsViewTouchAction::onStickTick, true);
}

void VMKeyFpsViewTouchAction::processEvent(const std::shared_ptr<VMEvent>& event) {
  if (!event) return;
  switch (event->eventType()) {
    case VMEventType::Key:
      if (const auto* key = dynamic_cast<const VMKeyEvent*>(event.get())) {
        // Only changes queue up. A release whose press went to the layout
        // before (held while a controller came, or pressed within a new
        // layout's first 0.2 s) would wait at the head for a hold that never
        // comes, with every later press behind it: the key would be dead.
        const bool held = queue_.empty() ? keyDown_ : queue_.back();
        if (key->pressed() != held) queue_.push_back(key->pressed());
      }
      break;
    case VMEventType::Stick:
      if (const auto* stick = dynamic_cast<const VMStickEvent*>(event.get())) {
        x_current_ = stick->x();
        y_current_ = stick->y();
      }
      break;
    case VMEventType::Mouse:
      if (const auto* mouse = dynamic_cast<const VMMouseEvent*>(event.get()); mouse && modeIsOn_) {
        x_current_ = mouse->x();
        y_current_ = mouse->y();
        drag(x_current_, y_current_);
      }
      break;
    case VMEventType::TouchpadPoint:
      if (const auto* point = dynamic_cast<const VMTouchpadPointEvent*>(event.get())) {
        const auto step = VMTouchpadFPSAction::stepFrom(lastPadPoint, point->x(), point->y(),
                                                        static_cast<std::int64_t>(point->state()));
        drag(step.x, step.y);
      }
      break;
    case VMEventType::TouchpadOffset:
      // An offset is a step of the scale of points, as the touchpad view
      // control takes it: the touch moves once, nothing accumulates.
      if (const auto* offset = dynamic_cast<const VMTouchpadOffsetEvent*>(event.get()))
        drag(offset->x() * VMTouchpadFPSAction::kStepScale, offset->y() * VMTouchpadFPSAction::kStepScale);
      break;
    default:
      break;
  }
}

void VMKeyFpsViewTouchAction::drag(float dx, float dy) {
  if (!modeIsOn_ || !touch_ || (dx == 0 && dy == 0)) return;
  currentX_ += static_cast<double>(dx) * v_;
  currentY_ += static_cast<double>(dy) * v_;
  scopeControl();
  touchPoint({currentX_, currentY_}, touch_, plat::TouchPhase::Moved);
}

void VMKeyFpsViewTouchAction::onQueueTick(plat::Timer& timer) {
  (void)timer;
  checkQueue();
}

void VMKeyFpsViewTouchAction::checkQueue() {
  if (queue_.empty()) return;
  const bool handled = queue_.front() ? fpsViewKeyDown() : fpsViewKeyUp();
  if (handled) queue_.pop_front();
}

bool VMKeyFpsViewTouchAction::fpsViewKeyDown() {
  if (state_ != State::Idle || keyDown_) return false;
  keyDown_ = true;
  sendOrder(VMActionOrder::kFpsViewMode, "onOrOff", true);
  state_ = State::Taking;
  dispatchAfter(kHandOverMs, [this] {
    // A released action has handed its place on: nothing of it may touch.
    if (isReleased() || state_ != State::Taking) return;
    if (touch_) touchPoint({currentX_, currentY_}, touch_, plat::TouchPhase::Ended);
    currentX_ = x_;
    currentY_ = y_;
    touch_ = touchPoint({currentX_, currentY_}, nullptr, plat::TouchPhase::Began);
    modeIsOn_ = true;
    setPermissions(2);
    state_ = State::Holding;
  });
  return true;
}

bool VMKeyFpsViewTouchAction::fpsViewKeyUp() {
  if (state_ != State::Holding || !keyDown_) return false;
  keyDown_ = false;
  if (touch_) touchPoint({currentX_, currentY_}, touch_, plat::TouchPhase::Ended);
  touch_ = nullptr;
  state_ = State::GivingBack;
  modeIsOn_ = false;
  setPermissions(1);
  dispatchAfter(kHandOverMs, [this] {
    if (isReleased() || state_ != State::GivingBack) return;
    sendOrder(VMActionOrder::kFpsViewMode, "onOrOff", false);
    state_ = State::Idle;
  });
  return true;
}

void VMKeyFpsViewTouchAction::onStickTick(plat::Timer& timer) {
  (void)timer;
  runGamePadtouch();
}

void VMKeyFpsViewTouchAction::runGamePadtouch() { drag(x_current_, y_current_); }

void VMKeyFpsViewTouchAction::scopeControl() {
  if (mode_ != 1) return;
  // min and max, not clamp: a negative `r` from a layout makes an empty
  // square, which clamp must not be given.
  currentX_ = std::max(static_cast<double>(x_ - r_), std::min(static_cast<double>(x_ + r_), currentX_));
  currentY_ = std::max(static_cast<double>(y_ - r_), std::min(static_cast<double>(y_ + r_), currentY_));
}

void VMKeyFpsViewTouchAction::onReleseSelf() {
  if (timer_) timer_->invalidate();
  timer_ = nullptr;
  if (gamepadTimer_) gamepadTimer_->invalidate();
  gamepadTimer_ = nullptr;
  if (touch_) touchPoint({currentX_, currentY_}, touch_, plat::TouchPhase::Cancelled);
  touch_ = nullptr;
  modeIsOn_ = false;
  queue_.clear();
}

void VMKeyFpsViewTouchAction::describeProperties(Description& out) const {
  out.add("x", x_).add("y", y_).add("v", v_).add("r", r_).add("mode", mode_).add("controller", controllerId_);
}
