#include "VMHelper/actions/moba/VMKeySmobaScanTouchAction.h"

#include <cmath>

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/format/VMLayoutFormat.h"

namespace {
const VMAction::ClassRegistration kRegisterVMKeySmobaScanTouchAction("VMKeySmobaScanTouchAction");
}  // namespace

VMKeySmobaScanTouchAction::VMKeySmobaScanTouchAction() : VMMobaAimTouchAction("VMKeySmobaScanTouchAction", kSpeedCap) {}

std::shared_ptr<VMAction> VMKeySmobaScanTouchAction::fromLayout(VMLayoutEntry& entry) {
  using F = VMLayoutFormat;
  const plat::Json& p = entry.parameters();
  auto action = std::make_shared<VMKeySmobaScanTouchAction>();
  action->setX(F::real(p, "x"));
  action->setY(F::real(p, "y"));
  action->setR(F::real(p, "r"));
  return action;
}

void VMKeySmobaScanTouchAction::makeActive() {
  speed_ = 0;
  acceleration_ = 0;
  modeEnable_ = false;
  startTick(kTickTime);
}

void VMKeySmobaScanTouchAction::processEvent(const std::shared_ptr<VMEvent>& event) {
  if (!event) return;
  if (event->eventType() == VMEventType::Key) {
    const auto* key = event->as<VMKeyEvent>();
    if (!key || !key->pressed()) return;
    modeEnable_ = !modeEnable_;
    if (!modeEnable_) liftScan();
  } else if (event->eventType() == VMEventType::Stick) {
    const auto* stick = event->as<VMStickEvent>();
    if (!stick) return;
    x_current_ = stick->x();
    y_current_ = stick->y();
    radian_ = std::atan2(y_current_, x_current_);
  }
}

void VMKeySmobaScanTouchAction::liftScan() {
  lift(plat::TouchPhase::Ended);
  speed_ = 0;
  acceleration_ = 0;
}

void VMKeySmobaScanTouchAction::runTouch() {
  if (!modeEnable_) return;
  if (x_current_ == 0 && y_current_ == 0) {
    if (isTouching()) liftScan();
    return;
  }
  // The first tick of a deflection only puts the finger down.
  if (!isTouching()) {
    putDown({x_, y_});
    return;
  }
  walkTowards(x_ + static_cast<double>(r_) * std::cos(radian_), y_ + static_cast<double>(r_) * std::sin(radian_));
}

void VMKeySmobaScanTouchAction::onReleseSelf() {
  VMMobaAimTouchAction::onReleseSelf();
  modeEnable_ = false;
}

void VMKeySmobaScanTouchAction::describeProperties(Description& out) const {
  out.add("x", x_).add("y", y_).add("r", r_);
}
