#include "VMHelper/actions/native/VMNativeMouseAction.h"

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMMouseEvent.h"
#include "VMHelper/editor/VMMouseIcon.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/format/VMLayoutFormat.h"

VMNativeMouseAction::VMNativeMouseAction(std::string_view className) : VMAction(className) {}

VMNativeMouseAction::~VMNativeMouseAction() = default;

std::shared_ptr<VMAction> VMNativeMouseAction::readLayout(const std::shared_ptr<VMNativeMouseAction>& action,
                                                          VMLayoutEntry& entry, const char* kind) {
  using F = VMLayoutFormat;
  const plat::Json& mouseXY = entry.parameters();
  const plat::Json& normal = plat::valueRefFor(mouseXY, F::kNormalMouse);
  const plat::Json& p = plat::valueRefFor(plat::valueRefFor(mouseXY, F::kSpecialMouse), kind);
  action->setSwitchModeKey(F::integer(mouseXY, F::kSwitchModeKey));
  action->setNormal_v(F::real(normal, "v"));
  action->setNormal_clickKeyId(F::integer(normal, "clickKeyId"));
  action->setStickFactor(F::real(p, "v"));
  action->setStickId(F::integer(p, "stickId"));
  return action;
}

void VMNativeMouseAction::makeActive() {
  isSpecialMode_ = false;
  isNormalMouseDown_ = false;
  mouseIcon_ = std::make_shared<VMMouseIcon>();
  mouseIcon_->showMouse();
  mouseIcon_->setMouseSpeed(normal_v_);
}

void VMNativeMouseAction::processEvent(const std::shared_ptr<VMEvent>& event) {
  if (!event) return;
  if (event->eventType() == VMEventType::Key) {
    if (const auto* key = dynamic_cast<const VMKeyEvent*>(event.get())) keyEvent(key->keyType(), key->pressed());
  } else if (event->eventType() == VMEventType::Mouse) {
    if (const auto* mouse = dynamic_cast<const VMMouseEvent*>(event.get())) mouseMoved(mouse->x(), mouse->y());
  }
}

void VMNativeMouseAction::keyEvent(std::int64_t keyId, bool pressed) {
  if (keyId == switchModeKey_ && !pressed) {
    isSpecialMode_ = !isSpecialMode_;
    if (mouseIcon_) {
      if (isSpecialMode_)
        mouseIcon_->hiddenMouse();
      else
        mouseIcon_->showMouse();
    }
  }
  if (isSpecialMode_ || keyId != normal_clickKeyId_ || !mouseIcon_) return;
  if (pressed) {
    // A second press without a release would leave the first finger down
    // for ever: it lifts first.
    endClick(plat::TouchPhase::Ended);
    mouseIcon_->mouseStateDown();
    touch_ = touchPoint(mouseIcon_->getMousePoint(), nullptr, plat::TouchPhase::Began);
    isNormalMouseDown_ = touch_ != nullptr;
    return;
  }
  mouseIcon_->mouseStateNormal();
  endClick(plat::TouchPhase::Ended);
}

void VMNativeMouseAction::endClick(plat::TouchPhase phase) {
  if (touch_ && mouseIcon_) touchPoint(mouseIcon_->getMousePoint(), touch_, phase);
  touch_ = nullptr;
  isNormalMouseDown_ = false;
}

void VMNativeMouseAction::mouseMoved(float dx, float dy) {
  if (!isSpecialMode_) {
    if (!mouseIcon_) return;
    mouseIcon_->moveMouseWithX(dx * normal_v_, dy * normal_v_);
    // Holding the click key drags.
    if (isNormalMouseDown_ && touch_) touchPoint(mouseIcon_->getMousePoint(), touch_, plat::TouchPhase::Moved);
    return;
  }
  const float x = dx * stickFactor();
  const float y = dy * stickFactor();
  offCentre_ = x != 0 || y != 0;
  forward(stickId_, x, y);
  if (timer_) timer_->invalidate();
  timer_ = scheduledTimer(idleSeconds(), &VMNativeMouseAction::resetStick, false);
}

void VMNativeMouseAction::resetStick(plat::Timer&) {
  timer_ = nullptr;
  offCentre_ = false;
  forward(stickId_, 0, 0);
}

void VMNativeMouseAction::onReleseSelf() {
  if (timer_) timer_->invalidate();
  timer_ = nullptr;
  endClick(plat::TouchPhase::Cancelled);
  if (offCentre_) {
    offCentre_ = false;
    forward(stickId_, 0, 0);
  }
  if (mouseIcon_) mouseIcon_->hiddenMouse();
  mouseIcon_ = nullptr;
}

void VMNativeMouseAction::describeProperties(Description& out) const {
  out.add("switchModeKey", switchModeKey_)
      .add("normal_v", normal_v_)
      .add("normal_clickKeyId", normal_clickKeyId_)
      .add(stickFactorName(), stickFactor())
      .add("stickId", stickId_);
}
