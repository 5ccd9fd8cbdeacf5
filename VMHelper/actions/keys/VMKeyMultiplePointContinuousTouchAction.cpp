#include "VMHelper/actions/keys/VMKeyMultiplePointContinuousTouchAction.h"

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Values.h"

namespace {
const VMAction::ClassRegistration kRegisterVMKeyMultiplePointContinuousTouchAction(
    "VMKeyMultiplePointContinuousTouchAction");
}  // namespace

VMKeyMultiplePointContinuousTouchAction::VMKeyMultiplePointContinuousTouchAction()
    : VMAction("VMKeyMultiplePointContinuousTouchAction") {}

std::shared_ptr<VMAction> VMKeyMultiplePointContinuousTouchAction::fromLayout(VMLayoutEntry& entry) {
  using F = VMLayoutFormat;
  const plat::Json& p = entry.parameters();
  auto points = entry.pointList(F::kPoints, VMLayoutEntry::Coordinates::Float);
  if (!points) return nullptr;
  auto action = std::make_shared<VMKeyMultiplePointContinuousTouchAction>();
  action->setInterval(F::integer(p, "interval"));
  action->setPoints(std::move(*points));
  return action;
}

void VMKeyMultiplePointContinuousTouchAction::processEvent(const std::shared_ptr<VMEvent>& event) {
  if (!event || event->eventType() != VMEventType::Key) return;
  const auto* key = dynamic_cast<const VMKeyEvent*>(event.get());
  if (!key) return;
  stopTapping();
  if (!key->pressed()) return;
  if (interval_ <= 0) {
    tapRound();
    return;
  }
  // Single precision, as the serial-click key times its taps.
  const float period = static_cast<float>(interval_) / 1000.0f;
  touchTimer_ = scheduledTimer(period, &VMKeyMultiplePointContinuousTouchAction::onTick, true);
  touchTimer_->fire();
}

void VMKeyMultiplePointContinuousTouchAction::stopTapping() {
  if (touchTimer_) touchTimer_->invalidate();
  touchTimer_ = nullptr;
}

void VMKeyMultiplePointContinuousTouchAction::onTick(plat::Timer& timer) {
  (void)timer;
  tapRound();
}

void VMKeyMultiplePointContinuousTouchAction::tapRound() {
  if (!points_.is_array()) return;
  for (const auto& point : points_) {
    const plat::Point at{plat::floatFor(point, "x"), plat::floatFor(point, "y")};
    auto touch = touchPoint(at, nullptr, plat::TouchPhase::Began);
    touchPoint(at, touch, plat::TouchPhase::Ended);
  }
}

void VMKeyMultiplePointContinuousTouchAction::onReleseSelf() { stopTapping(); }

void VMKeyMultiplePointContinuousTouchAction::describeProperties(Description& out) const {
  out.add("interval", interval_).add("points", points_);
}
