#include "VMHelper/actions/keys/VMKeyMultiplePointTouchAction.h"

#include <algorithm>

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "VMHelper/actions/VMActionOrder.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Values.h"

namespace {
const VMAction::ClassRegistration kRegisterVMKeyMultiplePointTouchAction("VMKeyMultiplePointTouchAction");

}  // namespace

VMKeyMultiplePointTouchAction::VMKeyMultiplePointTouchAction() : VMAction("VMKeyMultiplePointTouchAction") {}

std::shared_ptr<VMAction> VMKeyMultiplePointTouchAction::fromLayout(VMLayoutEntry& entry) {
  using F = VMLayoutFormat;
  const plat::Json& p = entry.parameters();
  auto points = entry.pointList(F::kPoints, VMLayoutEntry::Coordinates::Whole);
  if (!points) return nullptr;
  auto action = std::make_shared<VMKeyMultiplePointTouchAction>();
  action->setPoints(std::move(*points));
  action->setBackpackMode(F::integer(p, "backpackMode"));
  action->setNeedRetouchFPSPoint(F::integer(p, "needRetouchFPSPoint"));
  return action;
}

void VMKeyMultiplePointTouchAction::makeActive() {
  isCD_ = false;
  mouseIsHidden_ = true;
  needRetouchFPSPointDelayTime_ = kRetouchDelayMs;
  // Every point always has a handle to pass, touched or not.
  touchs_.assign(pointCount(), nullptr);
}

std::size_t VMKeyMultiplePointTouchAction::pointCount() const { return points_.is_array() ? points_.size() : 0; }

plat::Point VMKeyMultiplePointTouchAction::pointAt(std::size_t index) const {
  const plat::Json& point = points_.at(index);
  // Whole points, a fraction cut off, also for points set after the compile
  // (the divided multi-click touches its points as floats).
  return {static_cast<double>(plat::integerFor(point, "x")), static_cast<double>(plat::integerFor(point, "y"))};
}

void VMKeyMultiplePointTouchAction::processEvent(const std::shared_ptr<VMEvent>& event) {
  if (backpackMode_ == VMBackpackMode::Toggle) {
    if (!isCD_) backpack3ModeEvent(event);
    return;
  }
  if (!event || event->eventType() != VMEventType::Key) return;
  const auto* key = dynamic_cast<const VMKeyEvent*>(event.get());
  if (!key) return;
  // Points set after the set-up still get their handles.
  touchs_.resize(std::max(touchs_.size(), pointCount()));

  if (key->pressed()) {
    if (isDown_) return;
    for (std::size_t i = 0; i < pointCount(); ++i)
      touchs_[i] = touchPoint(pointAt(i), touchs_[i], plat::TouchPhase::Began);
    isDown_ = true;
    return;
  }
  if (!isDown_) return;
  for (std::size_t i = 0; i < pointCount(); ++i) touchPoint(pointAt(i), touchs_[i], plat::TouchPhase::Ended);
  isDown_ = false;
  if (needRetouchFPSPoint_ != 0) sendOrderAfter(needRetouchFPSPointDelayTime_, VMActionOrder::kRetouchFPSPoint);
  sendBackpackOrderOfRelease(backpackMode_);
}

void VMKeyMultiplePointTouchAction::backpack3ModeEvent(const std::shared_ptr<VMEvent>& event) {
  if (!event || event->eventType() != VMEventType::Key) return;
  const auto* key = dynamic_cast<const VMKeyEvent*>(event.get());
  if (!key || !key->pressed()) return;
  touchs_.resize(std::max(touchs_.size(), pointCount()));

  toggleBackpackAround(mouseIsHidden_, [this] {
    for (std::size_t i = 0; i < pointCount(); ++i) {
      const plat::Point at = pointAt(i);
      touchs_[i] = touchPoint(at, touchs_[i], plat::TouchPhase::Began);
      touchPoint(at, touchs_[i], plat::TouchPhase::Ended);
    }
  });
  isCD_ = true;
  scheduledTimer(kBackpackCoolDown, &VMKeyMultiplePointTouchAction::resetCD, false);
}

void VMKeyMultiplePointTouchAction::resetCD(plat::Timer& timer) {
  (void)timer;
  isCD_ = false;
}

void VMKeyMultiplePointTouchAction::onReleseSelf() {
  const std::size_t n = std::min(touchs_.size(), pointCount());
  for (std::size_t i = 0; i < n; ++i) touchPoint(pointAt(i), touchs_[i], plat::TouchPhase::Cancelled);
}

void VMKeyMultiplePointTouchAction::describeProperties(Description& out) const {
  out.add("points", points_).add("backpack", plat::codeOf(backpackMode_)).add("retouch", needRetouchFPSPoint_);
}
