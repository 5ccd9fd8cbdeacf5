#include "VMHelper/actions/moba/VMKeyMobaTouchAction.h"

#include <cmath>

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMMouseEvent.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadPointEvent.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/format/VMLayoutFormat.h"

namespace {
const VMAction::ClassRegistration kRegisterVMKeyMobaTouchAction("VMKeyMobaTouchAction");
}  // namespace

VMKeyMobaTouchAction::VMKeyMobaTouchAction() : VMMobaSkillKeyAction("VMKeyMobaTouchAction", kSpeedCap) {}

std::shared_ptr<VMAction> VMKeyMobaTouchAction::fromLayout(VMLayoutEntry& entry) {
  using F = VMLayoutFormat;
  const plat::Json& p = entry.parameters();
  auto action = std::make_shared<VMKeyMobaTouchAction>();
  action->readSkillPlace(p);
  action->setControllerId(F::integer(p, "controller"));
  return action;
}

void VMKeyMobaTouchAction::makeActive() {
  speed_ = 0;
  acceleration_ = 5;
  mobaKeyPressed_ = false;
  destination_x_ = x_rotationCenter_;
  destination_y_ = y_rotationCenter_;
  startTick(kTickTime);
}

void VMKeyMobaTouchAction::processEvent(const std::shared_ptr<VMEvent>& event) {
  if (!event) return;
  switch (event->eventType()) {
    case VMEventType::Key: {
      if (const auto* key = event->as<VMKeyEvent>()) skillKey(*key);
      return;
    }
    case VMEventType::Stick: {
      const auto* stick = event->as<VMStickEvent>();
      if (stick && stick->stickType() == controllerId_) aim(stick->x(), stick->y());
      return;
    }
    case VMEventType::TouchpadPoint:
      if (const auto* point = event->as<VMTouchpadPointEvent>()) aim(point->x(), point->y());
      return;
    case VMEventType::Mouse:
      if (const auto* mouse = event->as<VMMouseEvent>()) moveAim(mouse->x(), mouse->y());
      return;
    default:
      return;
  }
}

void VMKeyMobaTouchAction::aim(float x, float y) {
  x_current_ = x;
  y_current_ = y;
  destination_x_ = x_rotationCenter_ + r_ * x;
  destination_y_ = y_rotationCenter_ + r_ * y;
}

void VMKeyMobaTouchAction::moveAim(float dx, float dy) {
  destination_x_ += dx;
  destination_y_ += dy;
  const float ox = destination_x_ - x_rotationCenter_;
  const float oy = destination_y_ - y_rotationCenter_;
  // Back onto the circle in the same direction, so that moving back starts
  // from its edge and not from wherever the mouse went.
  if (std::sqrt(ox * ox + oy * oy) > r_) {
    const float angle = std::atan2(oy, ox);
    destination_x_ = x_rotationCenter_ + r_ * std::cos(angle);
    destination_y_ = y_rotationCenter_ + r_ * std::sin(angle);
  }
}

void VMKeyMobaTouchAction::runtouch() {
  if (mobaKeyPressed_) walkTowards(destination_x_, destination_y_);
}

void VMKeyMobaTouchAction::skillKeyLifted() { acceleration_ = 0; }

void VMKeyMobaTouchAction::describeProperties(Description& out) const {
  describeSkillPlace(out);
  out.add("controllerId", controllerId_);
}
