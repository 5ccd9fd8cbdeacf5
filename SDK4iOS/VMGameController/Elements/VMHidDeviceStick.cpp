#include "SDK4iOS/VMGameController/Elements/VMHidDeviceStick.h"

#include <cmath>
#include <memory>

#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"

VMHidDeviceStick::VMHidDeviceStick() : VMStick("VMHidDeviceStick") { VMHidDeviceStick::initSelf(); }

void VMHidDeviceStick::initSelf() {
  VMStick::initSelf();
  value1_ = 0;
  value2_ = 0;
  center_ = false;
}

void VMHidDeviceStick::setValue1(float x, float y) {
  // Written so that NaN fails too: it is no reading of -1..1.
  if (!(x >= -1.0f && x <= 1.0f && y >= -1.0f && y <= 1.0f)) return;
  // The flag is kept even when the reading then turns out to be no change.
  center_ = isInDeadZone(x, y);
  if (center_) {
    x = 0;
    y = 0;
  }
  if (std::fabs(static_cast<double>(x - value1_)) < 0.0001 && std::fabs(static_cast<double>(y - value2_)) < 0.0001)
    return;
  const auto clamped = makeToCircle(x, y);
  value1_ = clamped[0];
  value2_ = clamped[1];
  if (!isVMStickId(type())) return;
  auto event = std::make_shared<VMStickEvent>();
  event->setX(value1_);
  event->setY(value2_);
  event->setStickType(type());
  event->setIsCenter(center_);
  send(event);
}
