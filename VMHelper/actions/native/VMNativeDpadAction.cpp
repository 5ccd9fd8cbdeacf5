#include "VMHelper/actions/native/VMNativeDpadAction.h"

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/format/VMLayoutFormat.h"

std::shared_ptr<VMAction> VMNativeDpadAction::readLayout(const std::shared_ptr<VMNativeDpadAction>& action,
                                                         VMLayoutEntry& entry) {
  using F = VMLayoutFormat;
  const plat::Json& p = entry.parameters();
  action->setUp(F::integer(p, "up"));
  action->setDown(F::integer(p, "down"));
  action->setLeft(F::integer(p, "left"));
  action->setRight(F::integer(p, "right"));
  action->readSlowKeys(p);
  return action;
}

void VMNativeDpadAction::makeActive() {
  upDidPressed_ = downDidPressed_ = leftDidPressed_ = rightDidPressed_ = false;
  resetSlowKeys();
  horizontalValue_ = verticalValue_ = 0;
}

bool VMNativeDpadAction::direction(bool pressed, bool& flag, std::int64_t& sum, std::int64_t step) {
  if (pressed == flag) return false;
  flag = pressed;
  sum += pressed ? step : -step;
  return true;
}

void VMNativeDpadAction::processEvent(const std::shared_ptr<VMEvent>& event) {
  if (!event || event->eventType() != VMEventType::Key) return;
  const auto* key = dynamic_cast<const VMKeyEvent*>(event.get());
  if (!key) return;
  const std::int64_t id = key->keyType();
  const bool pressed = key->pressed();
  // A direction that changes is all the event does; a repeated one may
  // still be a slow key.
  const bool moved = (id == up_ && direction(pressed, upDidPressed_, verticalValue_, -1)) ||
                     (id == down_ && direction(pressed, downDidPressed_, verticalValue_, 1)) ||
                     (id == left_ && direction(pressed, leftDidPressed_, horizontalValue_, -1)) ||
                     (id == right_ && direction(pressed, rightDidPressed_, horizontalValue_, 1));
  if (!moved) slowKeyChanged(id, pressed);
  // Every key event sends, one that matched nothing too.
  const float factor = slowModeOn() ? slowFactor() : 1.0f;
  const float x = factor * static_cast<float>(horizontalValue_);
  const float y = factor * static_cast<float>(verticalValue_);
  sendToStick(x, y);
}

void VMNativeDpadAction::describeProperties(Description& out) const {
  out.add("up", up_).add("down", down_).add("left", left_).add("right", right_);
  describeSlowKeys(out);
}
