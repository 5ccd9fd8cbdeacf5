#include "VMHelper/actions/sticks/VMDpadNormalTouchAction.h"

#include <cmath>
#include <functional>

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "VMHelper/actions/VMActionOrder.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Process.h"

namespace {

void registerDpad(plat::Process& process) {
  VMAction::registerActionClass(process.runtime(), "VMDpadNormalTouchAction");
  auto& rt = process.runtime();
  rt.addMethod("VMDpadNormalTouchAction", "openBackpack",
               plat::Imp::make(std::function<void(plat::Object*)>(
                   [](plat::Object* self) { static_cast<VMDpadNormalTouchAction*>(self)->openBackpack(); })));
  rt.addMethod("VMDpadNormalTouchAction", "closeBackpack",
               plat::Imp::make(std::function<void(plat::Object*)>(
                   [](plat::Object* self) { static_cast<VMDpadNormalTouchAction*>(self)->closeBackpack(); })));
}
const plat::ProcessStartHook kRegisterDpad(registerDpad);

// D-pad: growth while below 30 points; the first drag starts from 5.
constexpr VMJoystickTouchAction::Steps kDpadSteps{30, 5, 5, 0.029f};

constexpr float kStraightUp = -1.5707964f;

}  // namespace

VMDpadNormalTouchAction::VMDpadNormalTouchAction() : VMJoystickTouchAction("VMDpadNormalTouchAction", kDpadSteps) {}

std::shared_ptr<VMAction> VMDpadNormalTouchAction::fromLayout(VMLayoutEntry& entry) {
  using F = VMLayoutFormat;
  const plat::Json& p = entry.parameters();
  auto action = std::make_shared<VMDpadNormalTouchAction>();
  action->setR(F::real(p, "r"));
  action->setX(F::real(p, "x"));
  action->setY(F::real(p, "y"));
  action->setUp(F::integer(p, "up"));
  action->setDown(F::integer(p, "down"));
  action->setLeft(F::integer(p, "left"));
  action->setRight(F::integer(p, "right"));
  action->readModeKeys(p);
  return action;
}

void VMDpadNormalTouchAction::makeActive() {
  upDidPressed_ = downDidPressed_ = leftDidPressed_ = rightDidPressed_ = false;
  horizontalValue_ = verticalValue_ = 0;
  dpadIsCenter_ = true;
  enable_ = true;
  VMJoystickTouchAction::makeActive();
}

bool VMDpadNormalTouchAction::handleDirectionKey(std::int64_t id, bool pressed) {
  struct Direction {
    std::int64_t key;
    bool& remembered;
    std::int64_t& count;
    std::int64_t sign;  // what a press adds
  };
  const Direction directions[] = {{up_, upDidPressed_, verticalValue_, -1},
                                  {down_, downDidPressed_, verticalValue_, +1},
                                  {left_, leftDidPressed_, horizontalValue_, -1},
                                  {right_, rightDidPressed_, horizontalValue_, +1}};
  for (const auto& d : directions) {
    if (id != d.key) continue;
    autoRunModeOn_ = false;
    // A repeated report of the same state counts once.
    if (pressed != d.remembered) {
      d.remembered = pressed;
      d.count += pressed ? d.sign : -d.sign;
    }
    return true;
  }
  return false;
}

void VMDpadNormalTouchAction::processEvent(const std::shared_ptr<VMEvent>& event) {
  if (!event || event->eventType() != VMEventType::Key) return;
  const auto* key = dynamic_cast<const VMKeyEvent*>(event.get());
  if (!key) return;
  if (!handleDirectionKey(key->keyType(), key->pressed())) handleModifierKey(*key);

  dpadIsCenter_ = horizontalValue_ == 0 && verticalValue_ == 0;
  if (autoRunModeOn_) {
    dpadIsCenter_ = false;
    radian_ = kStraightUp;
  } else {
    radian_ = std::atan2(static_cast<float>(verticalValue_), static_cast<float>(horizontalValue_));
  }
  refreshCurrentFactor();
}

void VMDpadNormalTouchAction::runtouch() {
  if (!enable_) return;
  if (dpadIsCenter_) {
    liftFinger();
    return;
  }
  if (putDownIfIdle()) return;
  const float f = distanceFactor();
  stepTowards({x() + std::cos(radian_) * r() * f, y() + std::sin(radian_) * r() * f}, isXcpd_);
}

void VMDpadNormalTouchAction::closeBackpack() {
  if (!isHyxd_ || !isMove_) return;
  liftFinger();
  enable_ = false;
  const std::uint64_t regrip = ++regrip_;
  dispatchAfter(kRegripDelayMs, [this, regrip] {
    if (isReleased() || regrip != regrip_) return;
    // Whatever the tick did meanwhile, one finger: the held one ends first.
    liftFinger();
    putDownIfIdle();
    enable_ = true;
    dispatchAfter(kRegripDelayMs, [this] { sendOrder(VMActionOrder::kRetouchFPSPoint); });
  });
}

void VMDpadNormalTouchAction::onReleseSelf() {
  ++regrip_;
  VMJoystickTouchAction::onReleseSelf();
}

void VMDpadNormalTouchAction::describeProperties(Description& out) const {
  VMJoystickTouchAction::describeProperties(out);
  out.insertBefore("slowModeKeyId", "up", up_)
      .insertBefore("slowModeKeyId", "down", down_)
      .insertBefore("slowModeKeyId", "left", left_)
      .insertBefore("slowModeKeyId", "right", right_);
}
