#include "VMHelper/actions/native/VMEmulatedStickAction.h"

#include "VMHelper/format/VMLayoutFormat.h"

void VMEmulatedStickAction::sendToStick(float x, float y) {
  offCentre_ = x != 0 || y != 0;
  forward(stickId_, x, y);
}

void VMEmulatedStickAction::onReleseSelf() {
  if (!offCentre_) return;
  offCentre_ = false;
  forward(stickId_, 0, 0);
}

bool VMEmulatedStickAction::slowKeyChanged(std::int64_t key, bool pressed) {
  if (key == slowModeKeyId_) {
    slowKeyDown_ = pressed;
    return true;
  }
  if (key == lockSlowModeKeyId_ && pressed) {
    lockSlowKeyDown_ = !lockSlowKeyDown_;
    return true;
  }
  return false;
}

void VMEmulatedStickAction::readSlowKeys(const plat::Json& parameters) {
  using F = VMLayoutFormat;
  slowModeKeyId_ = F::integer(parameters, "slowModeKeyId");
  lockSlowModeKeyId_ = F::integer(parameters, "lockSlowModeKeyId");
  slowFactor_ = F::real(parameters, "slowFactor");
}

VMAction::Description& VMEmulatedStickAction::describeSlowKeys(Description& out) const {
  return out.add("slowModeKeyId", slowModeKeyId_)
      .add("lockSlowModeKeyId", lockSlowModeKeyId_)
      .add("slowFactor", slowFactor_);
}
