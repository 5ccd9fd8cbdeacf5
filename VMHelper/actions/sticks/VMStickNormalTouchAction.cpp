#include "VMHelper/actions/sticks/VMStickNormalTouchAction.h"

#include <functional>

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Process.h"

namespace {

void registerStick(plat::Process& process) {
  VMAction::registerActionClass(process.runtime(), "VMStickNormalTouchAction");
  process.runtime().addMethod("VMStickNormalTouchAction", "twoPoint:",
                              plat::Imp::make(std::function<void(plat::Object*, const std::string&)>(
                                  [](plat::Object* self, const std::string& downOrUp) {
                                    static_cast<VMStickNormalTouchAction*>(self)->twoPoint(downOrUp);
                                  })));
}
const plat::ProcessStartHook kRegisterStick(registerStick);

// Stick: growth while below 50 points, by 8 more each tick, every 0.03 s.
constexpr VMJoystickTouchAction::Steps kStickSteps{50, 0, 8, 0.03f};

}  // namespace

VMStickNormalTouchAction::VMStickNormalTouchAction() : VMJoystickTouchAction("VMStickNormalTouchAction", kStickSteps) {}

std::shared_ptr<VMAction> VMStickNormalTouchAction::fromLayout(VMLayoutEntry& entry) {
  using F = VMLayoutFormat;
  const plat::Json& p = entry.parameters();
  auto action = std::make_shared<VMStickNormalTouchAction>();
  action->setX(F::real(p, "x"));
  action->setY(F::real(p, "y"));
  action->setR(F::real(p, "r"));
  action->readModeKeys(p);
  return action;
}

void VMStickNormalTouchAction::makeActive() {
  needCheckStickIsCenter_ = false;
  needResetStick_ = false;
  VMJoystickTouchAction::makeActive();
}

void VMStickNormalTouchAction::processEvent(const std::shared_ptr<VMEvent>& event) {
  if (!event) return;
  if (event->eventType() == VMEventType::Stick) {
    const auto* stick = dynamic_cast<const VMStickEvent*>(event.get());
    if (!stick) return;
    x_current_ = stick->x();
    y_current_ = stick->y();
    autoRunModeOn_ = false;
    return;
  }
  if (event->eventType() != VMEventType::Key) return;
  const auto* key = dynamic_cast<const VMKeyEvent*>(event.get());
  if (!key) return;
  handleModifierKey(*key);
  refreshCurrentFactor();
}

void VMStickNormalTouchAction::onAutoRun() {
  x_current_ = 0;
  y_current_ = -1;
}

void VMStickNormalTouchAction::runTouch() {
  if (x_current_ == 0 && y_current_ == 0) {
    if (!isMove_) return;
    liftFinger();
    if (needCheckStickIsCenter_) needResetStick_ = true;
    return;
  }
  if (putDownIfIdle()) return;
  const float f = distanceFactor();
  stepTowards({x() + r() * x_current_ * f, y() + r() * y_current_ * f});
}

void VMStickNormalTouchAction::twoPoint(const std::string& downOrUp) {
  if (downOrUp == "down") {
    needCheckStickIsCenter_ = true;
    if (!isMove_) needResetStick_ = true;
    return;
  }
  if (downOrUp != "up") return;
  needCheckStickIsCenter_ = false;
  if (!needResetStick_) return;
  dispatchAfter(kStickResetDelayMs, [this] {
    if (isReleased()) return;
    // The grip is taken afresh: a finger still down lifts where it is.
    liftFinger();
    speed_ = 0;
    acceleration_ = 0;
    needResetStick_ = false;
  });
}
