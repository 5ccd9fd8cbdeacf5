#include "VMHelper/actions/sticks/VMTouchpadNormalAction.h"

#include <utility>

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadPointEvent.h"
#include "VMHelper/editor/VMMouseIcon.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Process.h"

namespace {

const VMAction::ClassRegistration kRegisterVMTouchpadNormalAction("VMTouchpadNormalAction");

// Grows while below 50 points, every 0.016 s; no tuned games.
constexpr VMJoystickTouchAction::Steps kTouchpadSteps{50, 0, 5, 0.016f};

// The last pad point seen in pointer mode is the pad's, not one action's: an
// action made by the next layout measures the finger's next move from it.
struct LastPointerPadPoint {
  float x = 0;
  float y = 0;
};

LastPointerPadPoint& lastPointerPadPoint() { return *plat::Process::current().singleton<LastPointerPadPoint>(); }

}  // namespace

VMTouchpadNormalAction::VMTouchpadNormalAction() : VMJoystickTouchAction("VMTouchpadNormalAction", kTouchpadSteps) {}

VMTouchpadNormalAction::~VMTouchpadNormalAction() = default;

VMJoystickTouchAction::Steps VMTouchpadNormalAction::sausageSteps() const { return kTouchpadSteps; }

std::shared_ptr<VMAction> VMTouchpadNormalAction::fromLayout(VMLayoutEntry& entry) {
  using F = VMLayoutFormat;
  const plat::Json& p = entry.parameters();
  auto action = std::make_shared<VMTouchpadNormalAction>();
  action->setX(F::real(p, "x"));
  action->setY(F::real(p, "y"));
  action->setR(F::real(p, "r"));
  action->setMouse_v(F::real(p, "mouse_v"));
  action->setModeSwitchKey(F::integer(p, "modeSwitchKey"));
  action->setMouseClickKey(F::integer(p, "mouseClickKey"));
  action->readSlowAndRunKeys(p);
  return action;
}

void VMTouchpadNormalAction::readSlowAndRunKeys(const plat::Json& p) {
  using F = VMLayoutFormat;
  // Layouts from before the pad had these keys lack them: an absent key is
  // no key here, not key 0 as an absent parameter elsewhere reads.
  const auto key = [&p](std::string_view name) -> std::int64_t {
    return F::object(p, name).is_null() ? -1 : F::integer(p, name);
  };
  const auto factor = [&p](std::string_view name, float absent) {
    return F::object(p, name).is_null() ? absent : F::real(p, name);
  };
  setSlowModeKeyId(key("slowModeKeyId"));
  setLockSlowModeKeyId(key("lockSlowModeKeyId"));
  setSlowFactor(factor("slowFactor", kDefaultSlowFactor));
  setRunModeKeyId(key("runModeKeyId"));
  setLockRunModeKeyId(key("lockRunModeKeyId"));
  // Stored as the extra beyond 1, as the stick's is.
  setRunFactor(factor("runFactor", kDefaultRunFactor) + 1.0f);
}

void VMTouchpadNormalAction::makeActive() {
  isSpecialMode_ = false;
  isNormalMouseDown_ = false;
  x_current_ = y_current_ = 0;
  VMJoystickTouchAction::makeActive();
  acceleration_ = 0;
  mouseIcon_ = std::make_shared<VMMouseIcon>();
  mouseIcon_->showMouse();
  mouseIcon_->setMouseSpeed(mouse_v_);
}

std::int64_t VMTouchpadNormalAction::getCurrentSpeed() {
  if (speed_ < maxSpeed_) {
    speed_ += acceleration_;
    acceleration_ += 5;
  }
  return speed_;
}

void VMTouchpadNormalAction::processEvent(const std::shared_ptr<VMEvent>& event) {
  if (!event) return;
  if (event->eventType() == VMEventType::TouchpadPoint) {
    const auto* point = dynamic_cast<const VMTouchpadPointEvent*>(event.get());
    if (!point) return;
    if (isSpecialMode_) {
      x_current_ = point->x();
      y_current_ = point->y();
    } else {
      pointerEvent(*point);
    }
    return;
  }
  if (event->eventType() != VMEventType::Key) return;
  const auto* key = dynamic_cast<const VMKeyEvent*>(event.get());
  if (!key) return;
  if (key->keyType() == modeSwitchKey_) {
    const bool pressedBefore = std::exchange(modeKeyPressed_, key->pressed());
    if (key->pressed() || !pressedBefore) return;
    if (isSpecialMode_)
      enterNormalMode();
    else
      enterSpecialMode();
    return;
  }
  if (!isSpecialMode_ && key->keyType() == mouseClickKey_) {
    clickKey(key->pressed());
    return;
  }
  // The slow and run keys scale the stick in either mode, so that a key
  // held while switching keeps its effect.
  if (handleModifierKey(*key)) refreshCurrentFactor();
}

void VMTouchpadNormalAction::pointerEvent(const VMEvent& event) {
  const auto& point = static_cast<const VMTouchpadPointEvent&>(event);
  auto& last = lastPointerPadPoint();
  float dx = 0;
  float dy = 0;
  if (point.state() == VMTouchpadPointState::Moved) {
    dx = (point.x() - last.x) * kPointerScale;
    dy = (point.y() - last.y) * kPointerScale;
  }
  if (mouseIcon_) mouseIcon_->moveMouseWithX(dx * mouse_v_, dy * mouse_v_);
  if (isNormalMouseDown_ && clickTouch_) {
    clickPoint_ = mouseIcon_->getMousePoint();
    touchPoint(clickPoint_, clickTouch_, plat::TouchPhase::Moved);
  }
  last = {point.x(), point.y()};
}

void VMTouchpadNormalAction::clickKey(bool pressed) {
  if (!mouseIcon_) return;
  if (pressed) {
    // A repeated press report never leaves the first finger down.
    liftClick();
    mouseIcon_->mouseStateDown();
    clickPoint_ = mouseIcon_->getMousePoint();
    clickTouch_ = touchPoint(clickPoint_, nullptr, plat::TouchPhase::Began);
    isNormalMouseDown_ = clickTouch_ != nullptr;
    return;
  }
  mouseIcon_->mouseStateNormal();
  liftClick();
}

void VMTouchpadNormalAction::liftClick() {
  if (clickTouch_) touchPoint(mouseIcon_->getMousePoint(), clickTouch_, plat::TouchPhase::Ended);
  clickTouch_ = nullptr;
  isNormalMouseDown_ = false;
}

void VMTouchpadNormalAction::enterSpecialMode() {
  if (isSpecialMode_) return;
  // The click finger goes with pointer mode.
  if (mouseIcon_) mouseIcon_->mouseStateNormal();
  liftClick();
  if (mouseIcon_) mouseIcon_->hiddenMouse();
  isSpecialMode_ = true;
  x_current_ = y_current_ = 0;
  // The tick puts the finger down with the first point off the centre and
  // lifts it at rest: a finger put down here as well would be lifted by the
  // first tick at rest (a tap on the game's stick) or be a second one.
  setPermissions(1);
}

void VMTouchpadNormalAction::enterNormalMode() {
  if (!isSpecialMode_) return;
  if (mouseIcon_) mouseIcon_->showMouse();
  isSpecialMode_ = false;
  liftFinger();
  // Pointer mode walks no finger, whatever the pad's last point was.
  x_current_ = y_current_ = 0;
  setPermissions(2);
}

void VMTouchpadNormalAction::runTouch() {
  // The tick runs in both modes; pointer mode keeps no joystick point, so
  // there it only makes sure no finger is left walking.
  if (x_current_ == 0 && y_current_ == 0) {
    liftFinger();
    return;
  }
  if (putDownIfIdle()) return;
  const float f = distanceFactor();
  stepTowards({x() + x_current_ * r() * f, y() + y_current_ * r() * f});
}

void VMTouchpadNormalAction::onReleseSelf() {
  if (clickTouch_) touchPoint(clickPoint_, clickTouch_, plat::TouchPhase::Cancelled);
  clickTouch_ = nullptr;
  isNormalMouseDown_ = false;
  VMJoystickTouchAction::onReleseSelf();
  mouseIcon_ = nullptr;
}

void VMTouchpadNormalAction::describeProperties(Description& out) const {
  out.add("x", x())
      .add("y", y())
      .add("r", r())
      .add("mouse_v", mouse_v_)
      .add("modeSwitchKey", modeSwitchKey_)
      .add("mouseClickKey", mouseClickKey_)
      .add("slowModeKeyId", slowModeKeyId())
      .add("lockSlowModeKeyId", lockSlowModeKeyId())
      .add("slowFactor", slowFactor())
      .add("runModeKeyId", runModeKeyId())
      .add("lockRunModeKeyId", lockRunModeKeyId())
      .add("runFactor", runFactor());
}
