#include "VMHelper/actions/view/VMViewControlAction.h"

#include <cmath>

#include "VMHelper/core/VMFloatRange.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/ui/Screen.h"

namespace {

// A drag that runs on without a limit (borderless) or a speed near the float
// limit stays a number of the float range.
float withinRange(float value) { return static_cast<float>(VMFloatRange::within(value)); }

}  // namespace

VMViewControlAction::VMViewControlAction(std::string_view className) : VMAction(className) {}

void VMViewControlAction::readFireAimAndModes(const plat::Json& p) {
  using F = VMLayoutFormat;
  setFireKeyId(F::integer(p, "fireKeyId"));
  setFire_x(F::real(p, "fire_x"));
  setFire_y(F::real(p, "fire_y"));
  setFire_r(F::real(p, "fire_r"));
  setAimModeKey(F::integer(p, "aimModeKey"));
  setAimModeV(F::real(p, "aimModeV"));
  setMode(F::integer(p, "mode"));
  setAutoRetouchMode(F::integer(p, "autoRetouchMode"));
}

void VMViewControlAction::setUpViewControl() {
  const plat::Rect bounds = plat::Screen::mainScreen()->bounds();
  screenWidth_ = static_cast<std::int64_t>(bounds.size.width);
  screenHeight_ = static_cast<std::int64_t>(bounds.size.height);
  x_cfg_ = configuredX();
  y_cfg_ = configuredY();
  r_cfg_ = configuredR();
  currentV_ = normalV();
  movePaused_ = false;
}

bool VMViewControlAction::isAllowed(float x, float y) const {
  switch (static_cast<Mode>(mode_)) {
    case Mode::Bounded:
      return x >= x_cfg_ - r_cfg_ && x <= x_cfg_ + r_cfg_ && y >= y_cfg_ - r_cfg_ && y <= y_cfg_ + r_cfg_;
    case Mode::FullScreen:
      return x >= 1 && x <= static_cast<float>(screenWidth_ - 1) && y >= 1 &&
             y <= static_cast<float>(screenHeight_ - 1);
    case Mode::Borderless:
      break;
  }
  return true;
}

bool VMViewControlAction::putDownViewTouch(float x, float y) {
  liftViewTouch();
  touch_ = touchPoint({x, y}, nullptr, plat::TouchPhase::Began);
  x_last_ = x;
  y_last_ = y;
  return touch_ != nullptr;
}

void VMViewControlAction::liftViewTouch() {
  if (!touch_) return;
  touchPoint({x_last_, y_last_}, touch_, plat::TouchPhase::Ended);
  touch_ = nullptr;
}

void VMViewControlAction::liftViewTouchAt(float x, float y) {
  x_last_ = x;
  y_last_ = y;
  liftViewTouch();
}

void VMViewControlAction::moveViewTouch(float x, float y) {
  x_last_ = withinRange(x);
  y_last_ = withinRange(y);
  // A view touch refused or let go of has nothing to move.
  if (touch_) touchPoint({x_last_, y_last_}, touch_, plat::TouchPhase::Moved);
}

void VMViewControlAction::fireKey(bool pressed) {
  fireArea(pressed);
  putDownViewTouch(x_cfg_, y_cfg_);
}

void VMViewControlAction::fireArea(bool held) {
  if (held) {
    x_cfg_ = fire_x_;
    y_cfg_ = fire_y_;
    r_cfg_ = fire_r_;
  } else {
    x_cfg_ = configuredX();
    y_cfg_ = configuredY();
    r_cfg_ = configuredR();
  }
}

void VMViewControlAction::aimKey(bool pressed) { currentV_ = withinRange(pressed ? aimModeV_ * normalV() : normalV()); }

void VMViewControlAction::retouchPoint() { putDownViewTouch(x_cfg_, y_cfg_); }

void VMViewControlAction::liftAndRetouch(bool viaQueue, std::function<void()> then) {
  liftViewTouch();
  if (retouchDelayTime_ <= 0 && !viaQueue) {
    putDownViewTouch(x_cfg_, y_cfg_);
    if (then) then();
    return;
  }
  movePaused_ = true;
  retouchPending_ = true;
  const std::uint64_t generation = ++retouchGeneration_;
  // Milliseconds as the layout gives them, whole ones on the queue.
  const auto ms = static_cast<std::int64_t>(
      std::fmin(std::fmax(0.0, static_cast<double>(retouchDelayTime_)), kLongestSeconds * 1000));
  dispatchAfter(ms, [this, generation, then = std::move(then)] {
    if (isReleased() || generation != retouchGeneration_) return;
    putDownViewTouch(x_cfg_, y_cfg_);
    if (then) then();
    movePaused_ = false;
    retouchPending_ = false;
  });
}

void VMViewControlAction::cancelPendingRetouch() {
  ++retouchGeneration_;
  if (!retouchPending_) return;
  retouchPending_ = false;
  movePaused_ = false;
}

void VMViewControlAction::onReleseSelf() {
  cancelPendingRetouch();
  if (touch_) touchPoint({x_last_, y_last_}, touch_, plat::TouchPhase::Cancelled);
  touch_ = nullptr;
}
