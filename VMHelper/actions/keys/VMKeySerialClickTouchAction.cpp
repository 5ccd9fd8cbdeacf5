#include "VMHelper/actions/keys/VMKeySerialClickTouchAction.h"

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "VMHelper/actions/VMActionOrder.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Process.h"

namespace {
const VMAction::ClassRegistration kRegisterVMKeySerialClickTouchAction("VMKeySerialClickTouchAction");

}  // namespace

VMKeySerialClickTouchAction::VMKeySerialClickTouchAction()
    : VMKeySerialClickTouchAction("VMKeySerialClickTouchAction") {}
VMKeySerialClickTouchAction::VMKeySerialClickTouchAction(std::string_view className) : VMAction(className) {}

std::shared_ptr<VMAction> VMKeySerialClickTouchAction::fromLayout(VMLayoutEntry& entry) {
  using F = VMLayoutFormat;
  const plat::Json& p = entry.parameters();
  auto action = std::make_shared<VMKeySerialClickTouchAction>();
  action->setX(F::real(p, "x"));
  action->setY(F::real(p, "y"));
  action->setInterval(F::integer(p, "interval"));
  action->setNeedRetouchFPSPoint(F::integer(p, "needRetouchFPSPoint"));
  return action;
}

void VMKeySerialClickTouchAction::makeActive() { needRetouchFPSPointDelayTime_ = kRetouchDelayMs; }

bool VMKeySerialClickTouchAction::acceptsKey(const VMKeyEvent& event) const {
  (void)event;
  return true;
}

bool VMKeySerialClickTouchAction::tapsAtPress() const { return true; }

std::int64_t VMKeySerialClickTouchAction::retouchDelay() const { return needRetouchFPSPointDelayTime_; }

void VMKeySerialClickTouchAction::processEvent(const std::shared_ptr<VMEvent>& event) {
  if (!event || event->eventType() != VMEventType::Key) return;
  const auto* key = dynamic_cast<const VMKeyEvent*>(event.get());
  if (!key || !acceptsKey(*key)) return;
  if (key->pressed()) {
    if (isDown_) return;
    startTapping();
    isDown_ = true;
    return;
  }
  if (!isDown_) return;
  stopTapping();
  isDown_ = false;
  if (needRetouchFPSPoint_ != 0) sendOrderAfter(retouchDelay(), VMActionOrder::kRetouchFPSPoint);
}

void VMKeySerialClickTouchAction::startTapping() {
  stopTapping();
  if (interval_ <= 0) {
    tap();
    return;
  }
  // The period is taken in single precision, as layouts have always been timed.
  const float period = static_cast<float>(interval_) / 1000.0f;
  touchTimer_ = scheduledTimer(period, &VMKeySerialClickTouchAction::onTick, true);
  if (tapsAtPress()) touchTimer_->fire();
}

void VMKeySerialClickTouchAction::stopTapping() {
  if (touchTimer_) touchTimer_->invalidate();
  touchTimer_ = nullptr;
}

void VMKeySerialClickTouchAction::onTick(plat::Timer& timer) {
  (void)timer;
  tap();
}

void VMKeySerialClickTouchAction::tap() {
  const plat::Point at{x_, y_};
  touch_ = touchPoint(at, touch_, plat::TouchPhase::Began);
  touchPoint(at, touch_, plat::TouchPhase::Ended);
}

void VMKeySerialClickTouchAction::onReleseSelf() {
  stopTapping();
  touchPoint({x_, y_}, touch_, plat::TouchPhase::Cancelled);
}

void VMKeySerialClickTouchAction::describeProperties(Description& out) const {
  out.add("x", x_).add("y", y_).add("interval", interval_).add("retouch", needRetouchFPSPoint_);
}
