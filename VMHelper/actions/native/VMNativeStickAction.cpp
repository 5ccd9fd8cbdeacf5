#include "VMHelper/actions/native/VMNativeStickAction.h"

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/format/VMLayoutFormat.h"

std::shared_ptr<VMAction> VMNativeStickAction::readLayout(const std::shared_ptr<VMNativeStickAction>& action,
                                                          VMLayoutEntry& entry) {
  using F = VMLayoutFormat;
  const plat::Json& p = entry.parameters();
  action->setStickId(F::truncatedReal(p, "stickId"));
  action->readSlowKeys(p);
  action->setV(F::real(p, "v"));
  return action;
}

void VMNativeStickAction::makeActive() {
  resetSlowKeys();
  x_last_ = 0;
  y_last_ = 0;
}

void VMNativeStickAction::processEvent(const std::shared_ptr<VMEvent>& event) {
  if (!event) return;
  if (event->eventType() == VMEventType::Stick) {
    const auto* stick = dynamic_cast<const VMStickEvent*>(event.get());
    if (!stick) return;
    x_last_ = stick->x();
    y_last_ = stick->y();
    sendStickValue(x_last_, y_last_);
    return;
  }
  if (event->eventType() != VMEventType::Key) return;
  const auto* key = dynamic_cast<const VMKeyEvent*>(event.get());
  if (!key) return;
  if (slowKeyChanged(key->keyType(), key->pressed())) sendStickValue(x_last_, y_last_);
}

void VMNativeStickAction::sendStickValue(float x, float y) {
  if (scales()) {
    x *= v_;
    y *= v_;
  }
  if (slowModeOn()) {
    x *= slowFactor();
    y *= slowFactor();
  }
  sendToStick(x, y);
}

void VMNativeStickAction::describeProperties(Description& out) const {
  out.add("stickId", stickId());
  describeSlowKeys(out).add("v", v_);
}
