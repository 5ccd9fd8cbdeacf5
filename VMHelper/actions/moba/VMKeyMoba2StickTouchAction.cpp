#include "VMHelper/actions/moba/VMKeyMoba2StickTouchAction.h"

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadPointEvent.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/format/VMLayoutFormat.h"

namespace {
const VMAction::ClassRegistration kRegisterVMKeyMoba2StickTouchAction("VMKeyMoba2StickTouchAction");
constexpr std::int64_t kFirstAcceleration = 5;
}  // namespace

VMKeyMoba2StickTouchAction::VMKeyMoba2StickTouchAction()
    : VMMobaSkillKeyAction("VMKeyMoba2StickTouchAction", kSpeedCap) {}

std::shared_ptr<VMAction> VMKeyMoba2StickTouchAction::fromLayout(VMLayoutEntry& entry) {
  using F = VMLayoutFormat;
  const plat::Json& p = entry.parameters();
  auto action = std::make_shared<VMKeyMoba2StickTouchAction>();
  action->readSkillPlace(p);
  action->setHost_controller(F::integer(p, "host_controller"));
  action->setSlave_controller(F::integer(p, "slave_controller"));
  return action;
}

void VMKeyMoba2StickTouchAction::makeActive() {
  speed_ = 0;
  acceleration_ = kFirstAcceleration;
  mobaKeyPressed_ = false;
  slaveStickIsRotation_ = false;
  startTick(kTickTime);
}

void VMKeyMoba2StickTouchAction::processEvent(const std::shared_ptr<VMEvent>& event) {
  if (!event) return;
  switch (event->eventType()) {
    case VMEventType::Key: {
      if (const auto* key = event->as<VMKeyEvent>()) skillKey(*key);
      return;
    }
    case VMEventType::Stick:
      if (const auto* stick = event->as<VMStickEvent>())
        steer(stick->stickType(), stick->x(), stick->y(), !stick->isCenter());
      return;
    case VMEventType::TouchpadPoint:
      if (const auto* point = event->as<VMTouchpadPointEvent>())
        steer(kTouchpad, point->x(), point->y(), point->x() != 0 || point->y() != 0);
      return;
    default:
      return;
  }
}

void VMKeyMoba2StickTouchAction::steer(std::int64_t code, float x, float y, bool deflected) {
  if (code == host_controller_ && !slaveStickIsRotation_) {
    x_current_ = x;
    y_current_ = y;
  } else if (code == slave_controller_) {
    x_current_ = x;
    y_current_ = y;
    slaveStickIsRotation_ = deflected;
  }
}

void VMKeyMoba2StickTouchAction::runtouch() {
  if (!mobaKeyPressed_) return;
  walkTowards(static_cast<double>(x_rotationCenter_) + static_cast<double>(r_) * x_current_,
              static_cast<double>(y_rotationCenter_) + static_cast<double>(r_) * y_current_);
}

void VMKeyMoba2StickTouchAction::skillKeyLifted() {
  slaveStickIsRotation_ = false;
  acceleration_ = kFirstAcceleration;
}

void VMKeyMoba2StickTouchAction::describeProperties(Description& out) const {
  describeSkillPlace(out);
  out.add("host_controller", host_controller_).add("slave_controller", slave_controller_);
}
