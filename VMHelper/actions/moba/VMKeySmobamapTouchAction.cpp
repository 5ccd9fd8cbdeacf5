#include "VMHelper/actions/moba/VMKeySmobamapTouchAction.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMMouseEvent.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadOffsetEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadPointEvent.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Process.h"

namespace {
const VMAction::ClassRegistration kRegisterVMKeySmobamapTouchAction("VMKeySmobamapTouchAction");

// The touchpad's previous point: one pad, so one pair for every map key of
// the process.
struct PreviousPadPoint {
  float x = 0;
  float y = 0;
};
PreviousPadPoint& previousPadPoint() { return *plat::Process::current().singleton<PreviousPadPoint>(); }
}  // namespace

VMKeySmobamapTouchAction::VMKeySmobamapTouchAction() : VMAction("VMKeySmobamapTouchAction") {}

std::shared_ptr<VMAction> VMKeySmobamapTouchAction::fromLayout(VMLayoutEntry& entry) {
  using F = VMLayoutFormat;
  const plat::Json& p = entry.parameters();
  auto action = std::make_shared<VMKeySmobamapTouchAction>();
  action->setX(F::real(p, "x"));
  action->setY(F::real(p, "y"));
  action->setV(F::real(p, "v"));
  action->setControllerId(F::integer(p, "controller"));
  return action;
}

void VMKeySmobamapTouchAction::makeActive() {
  controlKeyPressed_ = false;
  currentPoint_ = {x_, y_};
  if (timer_) timer_->invalidate();
  timer_ = scheduledTimer(kTickTime, &VMKeySmobamapTouchAction::runtouch, true);
}

void VMKeySmobamapTouchAction::processEvent(const std::shared_ptr<VMEvent>& event) {
  if (!event) return;
  switch (event->eventType()) {
    case VMEventType::Key: {
      const auto* key = event->as<VMKeyEvent>();
      if (!key) return;
      if (key->pressed() && !isDown_) {
        auto began = touchPoint({x_, y_}, nullptr, plat::TouchPhase::Began);
        if (!began) return;
        touch_ = began;
        currentPoint_ = {x_, y_};
        controlKeyPressed_ = true;
        isDown_ = true;
      } else if (!key->pressed() && isDown_) {
        touchPoint(currentPoint_, touch_, plat::TouchPhase::Ended);
        touch_ = nullptr;
        currentPoint_ = {x_, y_};
        controlKeyPressed_ = false;
        isDown_ = false;
      }
      return;
    }
    case VMEventType::Stick:
      if (const auto* stick = event->as<VMStickEvent>()) {
        x_current_ = stick->x();
        y_current_ = stick->y();
      }
      return;
    case VMEventType::TouchpadPoint:
      if (const auto* point = event->as<VMTouchpadPointEvent>()) {
        PreviousPadPoint& previous = previousPadPoint();
        if (point->state() == VMTouchpadPointState::Moved) {
          x_current_ = (point->x() - previous.x) * kTouchpadScale;
          y_current_ = (point->y() - previous.y) * kTouchpadScale;
        } else {
          x_current_ = 0;
          y_current_ = 0;
        }
        previous = {point->x(), point->y()};
      }
      return;
    case VMEventType::Mouse:
      if (const auto* mouse = event->as<VMMouseEvent>()) moveBy(mouse->x(), mouse->y());
      return;
    case VMEventType::TouchpadOffset:
      if (const auto* offset = event->as<VMTouchpadOffsetEvent>()) moveBy(offset->x(), offset->y());
      return;
    default:
      return;
  }
}

void VMKeySmobamapTouchAction::moveBy(double dx, double dy) {
  if (!controlKeyPressed_ || (dx == 0 && dy == 0)) return;
  const double v = v_;
  currentPoint_ = {std::clamp(currentPoint_.x + dx * v, -kFarthest, kFarthest),
                   std::clamp(currentPoint_.y + dy * v, -kFarthest, kFarthest)};
  touchPoint(currentPoint_, touch_, plat::TouchPhase::Moved);
}

void VMKeySmobamapTouchAction::runtouch(plat::Timer& timer) {
  (void)timer;
  if (!controlKeyPressed_ || (x_current_ == 0 && y_current_ == 0)) return;
  moveBy(x_current_, y_current_);
}

void VMKeySmobamapTouchAction::onReleseSelf() {
  if (timer_) timer_->invalidate();
  timer_ = nullptr;
  if (touch_) touchPoint(currentPoint_, touch_, plat::TouchPhase::Cancelled);
  touch_ = nullptr;
  currentPoint_ = {x_, y_};
  controlKeyPressed_ = false;
  isDown_ = false;
}

void VMKeySmobamapTouchAction::describeProperties(Description& out) const {
  out.add("x", x_).add("y", y_).add("v", v_).add("controllerId", controllerId_);
}
