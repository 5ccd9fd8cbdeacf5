#include "SDK4iOS/VMGameController/Elements/VMStick.h"

#include <cmath>

#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"

VMStick::VMStick() : VMStick("VMStick") {}

VMStick::VMStick(std::string_view className) : VMElement(className) { VMStick::initSelf(); }

void VMStick::initSelf() {
  value1_ = 0;
  value2_ = 0;
  center_ = true;
  type_ = 0;
}

bool VMStick::isInDeadZone(float x, float y) const { return insideSquare(x, y, 0.15f); }

std::array<float, 2> VMStick::makeToCircle(float x, float y) const {
  const float r = std::sqrt(x * x + y * y);
  if (!(r > 1.0f)) return {x, y};
  const float theta = std::atan2(y, x);
  return {std::cos(theta), std::sin(theta)};
}

void VMStick::setValue1(float x, float y) {
  // A model's scaling of report bytes never gives these; a NaN would otherwise
  // pass every comparison below and reach the actions as a position.
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  center_ = isInDeadZone(x, y);
  if (center_) {
    x = 0;
    y = 0;
  }
  if (x == value1_ && y == value2_) return;
  const auto clamped = makeToCircle(x, y);
  value1_ = clamped[0];
  value2_ = clamped[1];
  if (!isVMStickId(type_)) return;
  auto event = std::make_shared<VMStickEvent>();
  event->setX(value1_);
  event->setY(value2_);
  event->setStickType(type_);
  event->setIsCenter(center_);
  send(event);
}
