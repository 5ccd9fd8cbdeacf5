#include "VMHelper/actions/sticks/VMJoystickTouchAction.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "VMHelper/core/VMBundle.h"
#include "VMHelper/format/VMLayoutFormat.h"

VMJoystickTouchAction::VMJoystickTouchAction(std::string_view className, Steps steps)
    : VMAction(className), steps_(steps) {}

void VMJoystickTouchAction::readModeKeys(const plat::Json& p) {
  using F = VMLayoutFormat;
  setSlowModeKeyId(F::integer(p, "slowModeKeyId"));
  setLockSlowModeKeyId(F::integer(p, "lockSlowModeKeyId"));
  setSlowFactor(F::real(p, "slowFactor"));
  setRunModeKeyId(F::integer(p, "runModeKeyId"));
  setLockRunModeKeyId(F::integer(p, "lockRunModeKeyId"));
  setAutoRunKeyId(F::integer(p, "autoRunKeyId"));
  setRunFactor(F::real(p, "runFactor") + 1.0f);
}

void VMJoystickTouchAction::makeActive() {
  isMove_ = false;
  slowKeyDown_ = lockSlowKeyDown_ = runKeyDown_ = lockRunKeyDown_ = autoRunModeOn_ = false;
  currentFactor_ = 1;
  speed_ = 0;

  Steps steps = steps_;
  const std::string host = VMBundle::getOrigBundleID();
  isHyxd_ = host.find("com.netease.hyxd") != std::string::npos;
  if (host.find("com.xd.Sausage") != std::string::npos) {
    isHyxd_ = true;
    isXcpd_ = true;
    steps = sausageSteps();
  }
  maxSpeed_ = steps.maxSpeed;
  acceleration_ = steps.acceleration;
  accelerationIncrement_ = steps.accelerationIncrement;
  tickTime_ = steps.tickTime;

  if (timer_) timer_->invalidate();
  timer_ = scheduledTimer(tickTime_, &VMJoystickTouchAction::runTick, true);
}

void VMJoystickTouchAction::runTick(plat::Timer& timer) {
  (void)timer;
  tick();
}

void VMJoystickTouchAction::onReleseSelf() {
  if (timer_) timer_->invalidate();
  timer_ = nullptr;
  if (isMove_) touchPoint({x_last_, y_last_}, touch_, teardownPhase());
  touch_ = nullptr;
  isMove_ = false;
}

std::int64_t VMJoystickTouchAction::getCurrentSpeed() {
  if (speed_ < maxSpeed_) {
    acceleration_ += accelerationIncrement_;
    speed_ += acceleration_;
  }
  return speed_;
}

void VMJoystickTouchAction::refreshCurrentFactor() {
  const bool slow = slowKeyDown_ || lockSlowKeyDown_;
  const bool run = runKeyDown_ || lockRunKeyDown_;
  if ((lockSlowKeyDown_ && lockRunKeyDown_) || (slow && run))
    currentFactor_ = 1;
  else if (slow)
    currentFactor_ = slowFactor_;
  else if (run)
    currentFactor_ = runFactor_;
  else
    currentFactor_ = 1;
}

bool VMJoystickTouchAction::handleModifierKey(const VMKeyEvent& key) {
  const std::int64_t id = key.keyType();
  const bool pressed = key.pressed();
  // "-1" in a layout means no key; no event carries it.
  if (id == slowModeKeyId_) {
    slowKeyDown_ = pressed;
  } else if (id == lockSlowModeKeyId_) {
    if (pressed) lockSlowKeyDown_ = !lockSlowKeyDown_;
  } else if (id == runModeKeyId_) {
    runKeyDown_ = pressed;
  } else if (id == lockRunModeKeyId_) {
    if (pressed) lockRunKeyDown_ = !lockRunKeyDown_;
  } else if (id == autoRunKeyId_) {
    if (pressed) {
      autoRunModeOn_ = true;
      onAutoRun();
    }
  } else {
    return false;
  }
  return true;
}

bool VMJoystickTouchAction::putDownIfIdle() {
  if (isMove_) return false;
  auto began = touchPoint({x_, y_}, nullptr, plat::TouchPhase::Began);
  // Refused (after a release, or with every finger in use): stay idle, so
  // that no later phase goes to a touch that never began.
  if (!began) return true;
  touch_ = began;
  x_last_ = x_;
  y_last_ = y_;
  isMove_ = true;
  return true;
}

void VMJoystickTouchAction::stepTowards(plat::Point target, bool tremble) {
  // In double precision, and kept within the float range: a radius near the
  // float limit times a factor would otherwise walk the finger to infinity
  // or to no number at all.
  const double tx = std::clamp(target.x, -kFarthest, kFarthest);
  const double ty = std::clamp(target.y, -kFarthest, kFarthest);
  if (std::isnan(tx) || std::isnan(ty)) return;
  const double dx = tx - x_last_;
  const double dy = ty - y_last_;
  const double d = std::sqrt(dx * dx + dy * dy);
  const auto step = static_cast<double>(getCurrentSpeed());
  if (d > step) {
    x_last_ = static_cast<float>(x_last_ + dx * step / d);
    y_last_ = static_cast<float>(y_last_ + dy * step / d);
  } else if (d > 0.000001) {
    x_last_ = static_cast<float>(tx);
    y_last_ = static_cast<float>(ty);
    if (tremble) {
      const int offset = std::rand() % 3 - 1;
      x_last_ += static_cast<float>(offset);
      y_last_ += static_cast<float>(offset);
    }
  } else {
    return;
  }
  touchPoint({x_last_, y_last_}, touch_, plat::TouchPhase::Moved);
}

void VMJoystickTouchAction::liftFinger() {
  if (!isMove_) return;
  touchPoint({x_last_, y_last_}, touch_, plat::TouchPhase::Ended);
  touch_ = nullptr;
  isMove_ = false;
  speed_ = 0;
  acceleration_ = 0;
}

void VMJoystickTouchAction::describeProperties(Description& out) const {
  out.add("x", x_)
      .add("y", y_)
      .add("r", r_)
      .add("slowModeKeyId", slowModeKeyId_)
      .add("lockSlowModeKeyId", lockSlowModeKeyId_)
      .add("slowFactor", slowFactor_)
      .add("runModeKeyId", runModeKeyId_)
      .add("lockRunModeKeyId", lockRunModeKeyId_)
      .add("autoRunKeyId", autoRunKeyId_)
      .add("runFactor", runFactor_);
}
