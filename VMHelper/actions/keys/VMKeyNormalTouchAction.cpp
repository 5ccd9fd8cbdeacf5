#include "VMHelper/actions/keys/VMKeyNormalTouchAction.h"

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "VMHelper/actions/VMActionOrder.h"
#include "platform/foundation/Process.h"

namespace {
const VMAction::ClassRegistration kRegister("VMKeyNormalTouchAction");

}  // namespace

VMKeyNormalTouchAction::VMKeyNormalTouchAction() : VMKeyNormalTouchAction("VMKeyNormalTouchAction") {}
VMKeyNormalTouchAction::VMKeyNormalTouchAction(std::string_view className) : VMAction(className) {}

void VMKeyNormalTouchAction::makeActive() {
  isCD_ = false;
  // The game starts with its pointer hidden, so the first toggle shows it.
  mouseIsHidden_ = true;
  needRetouchFPSPointDelayTime_ = kRetouchDelayMs;
}

bool VMKeyNormalTouchAction::acceptsKey(const VMKeyEvent& event) const {
  (void)event;
  return true;
}

void VMKeyNormalTouchAction::processEvent(const std::shared_ptr<VMEvent>& event) {
  if (backpackMode_ == VMBackpackMode::Toggle) {
    if (!isCD_) backpack3ModeEvent(event);
    return;
  }
  if (!event || event->eventType() != VMEventType::Key) return;
  const auto* key = dynamic_cast<const VMKeyEvent*>(event.get());
  if (!key || !acceptsKey(*key)) return;

  const plat::Point at{x_, y_};
  if (key->pressed()) {
    if (isDown_) return;
    touch_ = touchPoint(at, touch_, plat::TouchPhase::Began);
    isDown_ = true;
    return;
  }
  if (!isDown_) return;
  touchPoint(at, touch_, plat::TouchPhase::Ended);
  isDown_ = false;
  if (needRetouchFPSPoint_ != 0) sendOrderAfter(needRetouchFPSPointDelayTime_, VMActionOrder::kRetouchFPSPoint);
  sendBackpackOrderOfRelease(backpackMode_);
}

void VMKeyNormalTouchAction::backpack3ModeEvent(const std::shared_ptr<VMEvent>& event) {
  if (!event || event->eventType() != VMEventType::Key) return;
  const auto* key = dynamic_cast<const VMKeyEvent*>(event.get());
  if (!key || !key->pressed()) return;

  toggleBackpackAround(mouseIsHidden_, [this] {
    const plat::Point at{x_, y_};
    touch_ = touchPoint(at, touch_, plat::TouchPhase::Began);
    touchPoint(at, touch_, plat::TouchPhase::Ended);
  });
  isCD_ = true;
  scheduledTimer(kBackpackCoolDown, &VMKeyNormalTouchAction::resetCD, false);
}

void VMKeyNormalTouchAction::resetCD(plat::Timer& timer) {
  (void)timer;
  isCD_ = false;
}

void VMKeyNormalTouchAction::onReleseSelf() { touchPoint({x_, y_}, touch_, plat::TouchPhase::Cancelled); }
