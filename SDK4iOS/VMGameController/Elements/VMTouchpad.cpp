#include "SDK4iOS/VMGameController/Elements/VMTouchpad.h"

#include <cmath>

#include "SDK4iOS/VMGameController/Events/VMTouchpadOffsetEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadPointEvent.h"

VMTouchpad::VMTouchpad() : VMElement("VMTouchpad") { VMTouchpad::initSelf(); }

void VMTouchpad::initSelf() {
  x_point_ = y_point_ = z_point_ = 0;
  state_ = VMTouchpadPointState::Up;
  x_offset_ = y_offset_ = 0;
  wheel_offset_ = 0;
}

void VMTouchpad::setPointX(float x, float y, float z) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return;
  if (x == 0 || y == 0)
    state_ = VMTouchpadPointState::Up;
  else if (state_ == VMTouchpadPointState::Up)
    state_ = VMTouchpadPointState::Down;
  else
    state_ = VMTouchpadPointState::Moved;
  x_point_ = x;
  y_point_ = y;
  z_point_ = z;
  auto event = std::make_shared<VMTouchpadPointEvent>();
  event->setX(x);
  event->setY(y);
  event->setZ(z);
  event->setState(state_);
  send(event);
}

void VMTouchpad::setOffsetX(float x, float y, std::int32_t wheel) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  x_offset_ = x;
  y_offset_ = y;
  wheel_offset_ = wheel;
  auto event = std::make_shared<VMTouchpadOffsetEvent>();
  event->setX(x);
  event->setY(y);
  send(event);
}
