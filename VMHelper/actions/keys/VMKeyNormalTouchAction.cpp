#include "VMHelper/actions/keys/VMKeyNormalTouchAction.h"

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "VMHelper/actions/VMActionOrder.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Values.h"

namespace {
const VMAction::ClassRegistration kRegisterVMKeyNormalTouchAction("VMKeyNormalTouchAction");

}  // namespace

VMKeyNormalTouchAction::VMKeyNormalTouchAction() : VMKeyNormalTouchAction("VMKeyNormalTouchAction") {}
VMKeyNormalTouchAction::VMKeyNormalTouchAction(std::string_view className) : VMAction(className) {}

std::shared_ptr<VMAction> VMKeyNormalTouchAction::fromLayout(VMLayoutEntry& entry) {
  using F = VMLayoutFormat;
  // The point is the first of "down": the editor keeps more points and "up"
  // there, which the key never touches. A key without "down" touches (0, 0)
  // like any key whose parameters are absent.
  // Read in place: the entry's layout outlives the factory.
  static const plat::Json kNoPoint = plat::Json::object();
  const plat::Json& down = plat::valueRefFor(entry.parameters(), F::kDown);
  const plat::Json* point = down.is_null() ? &kNoPoint : down.is_array() && !down.empty() ? &down.front() : nullptr;
  if (!point || !point->is_object()) return entry.refuse("\"down\" holds no point");
  auto action = std::make_shared<VMKeyNormalTouchAction>();
  action->readParameters(*point, entry.parameters());
  return action;
}

void VMKeyNormalTouchAction::readParameters(const plat::Json& point, const plat::Json& parameters) {
  using F = VMLayoutFormat;
  x_ = F::real(point, "x");
  y_ = F::real(point, "y");
  needRetouchFPSPoint_ = F::integer(parameters, "needRetouchFPSPoint");
  setBackpackMode(F::integer(parameters, "backpackMode"));
}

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
  const auto* key = event->as<VMKeyEvent>();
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
  const auto* key = event->as<VMKeyEvent>();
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

void VMKeyNormalTouchAction::describeProperties(Description& out) const {
  out.add("x", x_).add("y", y_).add("retouch", needRetouchFPSPoint_).add("backpack", plat::codeOf(backpackMode_));
}
