#include "VMHelper/actions/moba/VMMobaAimTouchAction.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr std::int64_t kAccelerationIncrement = 5;
// Closer than this the finger is on its target.
constexpr float kArrived = 0.000001f;
}  // namespace

VMMobaAimTouchAction::VMMobaAimTouchAction(std::string_view className, std::int64_t cap)
    : VMAction(className), cap_(cap) {}

std::int64_t VMMobaAimTouchAction::getCurrentSpeed() {
  if (speed_ <= cap_) {
    speed_ += acceleration_;
    acceleration_ += kAccelerationIncrement;
  }
  return speed_;
}

void VMMobaAimTouchAction::startTick(double seconds) {
  if (timer_) timer_->invalidate();
  timer_ = scheduledTimer(seconds, &VMMobaAimTouchAction::runTick, true);
}

void VMMobaAimTouchAction::runTick(plat::Timer& timer) {
  (void)timer;
  tick();
}

bool VMMobaAimTouchAction::putDown(plat::Point point) {
  auto began = touchPoint(point, nullptr, plat::TouchPhase::Began);
  if (!began) return false;
  touch_ = began;
  x_last_ = static_cast<float>(point.x);
  y_last_ = static_cast<float>(point.y);
  return true;
}

void VMMobaAimTouchAction::walkTowards(double tx, double ty) {
  if (!touch_ || std::isnan(tx) || std::isnan(ty)) return;
  const auto x = static_cast<float>(std::clamp(tx, -kFarthest, kFarthest));
  const auto y = static_cast<float>(std::clamp(ty, -kFarthest, kFarthest));
  // In single precision, as the step lengths are whole points anyway; the
  // difference in double, as two far points would overflow a float.
  const double dx = static_cast<double>(x) - x_last_;
  const double dy = static_cast<double>(y) - y_last_;
  const auto d = static_cast<float>(std::sqrt(dx * dx + dy * dy));
  const auto step = static_cast<float>(getCurrentSpeed());
  if (d > step) {
    x_last_ = static_cast<float>(x_last_ + dx * step / d);
    y_last_ = static_cast<float>(y_last_ + dy * step / d);
  } else if (d > kArrived) {
    x_last_ = x;
    y_last_ = y;
  } else {
    return;
  }
  touchPoint({x_last_, y_last_}, touch_, plat::TouchPhase::Moved);
}

void VMMobaAimTouchAction::lift(plat::TouchPhase phase) {
  if (!touch_) return;
  touchPoint({x_last_, y_last_}, touch_, phase);
  touch_ = nullptr;
}

void VMMobaAimTouchAction::onReleseSelf() {
  if (timer_) timer_->invalidate();
  timer_ = nullptr;
  lift(plat::TouchPhase::Cancelled);
}
