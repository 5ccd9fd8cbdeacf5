#include "VMHelper/actions/skillline/VMSmobaSkillLineAction.h"

#include <cmath>

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadPointEvent.h"
#include "VMHelper/actions/skillline/SmobaSkillLine.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Values.h"

namespace {
const VMAction::ClassRegistration kRegisterVMSmobaSkillLineAction("VMSmobaSkillLineAction");
}  // namespace

VMSmobaSkillLineAction::VMSmobaSkillLineAction() : VMAction("VMSmobaSkillLineAction") {}

std::shared_ptr<VMAction> VMSmobaSkillLineAction::fromLayout(VMLayoutEntry& entry) {
  using F = VMLayoutFormat;
  const plat::Json& p = entry.parameters();
  auto action = std::make_shared<VMSmobaSkillLineAction>();
  // The text rule: "YES" and "true" switch it on as "1" does.
  action->setEnable(plat::boolValue(plat::valueRefFor(p, "enable")));
  action->setR(F::real(p, "r"));
  action->setSize(F::real(p, "size"));
  action->setStyle(F::integer(p, "style"));
  // The first of the two keys is the combination function key.
  const plat::Json& keys = plat::valueRefFor(p, F::kKeys);
  action->setKey(keys.is_array() && keys.size() >= 2 ? plat::integerValue(keys[1]) : -1);
  return action;
}

void VMSmobaSkillLineAction::makeActive() {
  if (enable_) show();
}

void VMSmobaSkillLineAction::show() {
  ssl_ = std::make_shared<SmobaSkillLine>();
  ssl_->configSelfWithStyle(style_, r_, size_);
  ssl_->setAngle(0, 0, true);
}

void VMSmobaSkillLineAction::point(float angle, float distance, bool inCenter) {
  if (ssl_) ssl_->setAngle(angle, distance, inCenter);
}

void VMSmobaSkillLineAction::processEvent(const std::shared_ptr<VMEvent>& event) {
  if (!event) return;
  switch (event->eventType()) {
    case VMEventType::Key: {
      const auto* key = event->as<VMKeyEvent>();
      if (!key || key->keyType() != key_ || !key->pressed()) return;
      if (ssl_)
        ssl_ = nullptr;
      else
        show();
      return;
    }
    case VMEventType::Stick: {
      const auto* stick = event->as<VMStickEvent>();
      if (!stick) return;
      if (stick->isCenter()) {
        point(0, 0, true);
        return;
      }
      // Stick y grows downwards, as screen y does: the angle runs clockwise.
      point(getDegrees(std::atan2(stick->y(), stick->x())),
            std::sqrt(stick->x() * stick->x() + stick->y() * stick->y()), false);
      return;
    }
    case VMEventType::TouchpadPoint: {
      const auto* pad = event->as<VMTouchpadPointEvent>();
      if (!pad) return;
      if (pad->x() == 0 && pad->y() == 0) {
        point(0, 0, true);
        return;
      }
      const auto [px, py] = makeToCircle(pad->x(), pad->y());
      point(getDegrees(std::atan2(py, px)), std::sqrt(px * px + py * py), false);
      return;
    }
    default:
      return;
  }
}

std::array<float, 2> VMSmobaSkillLineAction::makeToCircle(float x, float y) {
  if (std::sqrt(x * x + y * y) <= 1) return {x, y};
  const float a = std::atan2(y, x);
  return {std::cos(a), std::sin(a)};
}

float VMSmobaSkillLineAction::getDegrees(double radians) { return static_cast<float>(radians * 180.0 / M_PI); }

void VMSmobaSkillLineAction::onReleseSelf() { ssl_ = nullptr; }

void VMSmobaSkillLineAction::describeProperties(Description& out) const {
  out.add("enable", enable_).add("r", r_).add("size", size_).add("style", style_).add("key", key_);
}
