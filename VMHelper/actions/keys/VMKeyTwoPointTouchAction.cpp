#include "VMHelper/actions/keys/VMKeyTwoPointTouchAction.h"

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "VMHelper/actions/VMActionOrder.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Process.h"

namespace {
const VMAction::ClassRegistration kRegisterVMKeyTwoPointTouchAction("VMKeyTwoPointTouchAction");

constexpr plat::Nanos kTapHop = 17'000;
}  // namespace

VMKeyTwoPointTouchAction::VMKeyTwoPointTouchAction() : VMKeyTwoPointTouchAction("VMKeyTwoPointTouchAction") {}
VMKeyTwoPointTouchAction::VMKeyTwoPointTouchAction(std::string_view className) : VMAction(className) {}

std::shared_ptr<VMAction> VMKeyTwoPointTouchAction::fromLayout(VMLayoutEntry& entry) {
  auto action = std::make_shared<VMKeyTwoPointTouchAction>();
  action->readParameters(entry.parameters());
  return action;
}

void VMKeyTwoPointTouchAction::readParameters(const plat::Json& parameters) {
  using F = VMLayoutFormat;
  down_x_ = F::real(parameters, "down_x");
  down_y_ = F::real(parameters, "down_y");
  up_x_ = F::real(parameters, "up_x");
  up_y_ = F::real(parameters, "up_y");
  needRetouchFPSPoint_ = F::integer(parameters, "needRetouchFPSPoint");
  mousePointerSwitch_ = F::isOn(parameters, "mousePointerSwitch");
  stickReset_ = F::isOn(parameters, "stickReset");
}

void VMKeyTwoPointTouchAction::makeActive() {
  isCD_ = false;
  needRetouchFPSPointDelayTime_ = kRetouchDelayMs;
}

bool VMKeyTwoPointTouchAction::acceptsKey(const VMKeyEvent& event) const {
  (void)event;
  return true;
}

double VMKeyTwoPointTouchAction::coolDownSeconds() const { return 0.2; }

bool VMKeyTwoPointTouchAction::opensPointerAfterDownTap() const { return false; }

void VMKeyTwoPointTouchAction::processEvent(const std::shared_ptr<VMEvent>& event) {
  if (isCD_) return;
  if (!event || event->eventType() != VMEventType::Key) return;
  const auto* key = dynamic_cast<const VMKeyEvent*>(event.get());
  if (!key || !acceptsKey(*key)) return;
  if (key->pressed() && !isDown_) press();
  if (!key->pressed() && isDown_) release();
}

void VMKeyTwoPointTouchAction::press() {
  const bool pointerNow = mousePointerSwitch_ && !opensPointerAfterDownTap();
  if (pointerNow) sendOrder(VMActionOrder::kDidOpenBackPack);
  if (stickReset_) sendOrder(VMActionOrder::kTwoPointClickEventPostToStick, "downOrUp", "down");
  const plat::Point at{down_x_, down_y_};
  // The hop ends the finger it began, not whatever `touch` holds by then: a
  // second press inside the hop must not leave the first finger down.
  auto began = touchPoint(at, touch_, plat::TouchPhase::Began);
  touch_ = began;
  afterTapHop([this, at, began, pointerLater = mousePointerSwitch_ && !pointerNow] {
    touchPoint(at, began, plat::TouchPhase::Ended);
    isDown_ = true;
    if (pointerLater) sendOrder(VMActionOrder::kDidOpenBackPack);
  });
}

void VMKeyTwoPointTouchAction::release() {
  const plat::Point at{up_x_, up_y_};
  auto began = touchPoint(at, touch_, plat::TouchPhase::Began);
  touch_ = began;
  afterTapHop([this, at, began] {
    touchPoint(at, began, plat::TouchPhase::Ended);
    isDown_ = false;
    isCD_ = true;
    timer_ = scheduledTimer(coolDownSeconds(), &VMKeyTwoPointTouchAction::cdIsEnd, false);
    if (mousePointerSwitch_) sendOrder(VMActionOrder::kDidCloseBackPack);
    if (needRetouchFPSPoint_ != 0) sendOrderAfter(needRetouchFPSPointDelayTime_, VMActionOrder::kRetouchFPSPoint);
    if (stickReset_) sendOrder(VMActionOrder::kTwoPointClickEventPostToStick, "downOrUp", "up");
  });
}

void VMKeyTwoPointTouchAction::afterTapHop(std::function<void()> block) {
  plat::mainQueue().afterNanos(kTapHop, [self = shared_from_this(), block = std::move(block)]() mutable {
    plat::mainQueue().async([self = std::move(self), block = std::move(block)] { block(); });
  });
}

void VMKeyTwoPointTouchAction::cdIsEnd(plat::Timer& timer) {
  (void)timer;
  isCD_ = false;
}

void VMKeyTwoPointTouchAction::onReleseSelf() { touchPoint({up_x_, up_y_}, touch_, plat::TouchPhase::Cancelled); }

void VMKeyTwoPointTouchAction::describeProperties(Description& out) const {
  out.add("down", Description::point(down_x_, down_y_))
      .add("up", Description::point(up_x_, up_y_))
      .add("retouch", needRetouchFPSPoint_)
      .add("pointer", mousePointerSwitch_)
      .add("stickReset", stickReset_);
}
