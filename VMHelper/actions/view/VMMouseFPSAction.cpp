#include "VMHelper/actions/view/VMMouseFPSAction.h"

#include <string_view>

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMMouseEvent.h"
#include "SDK4iOS/VMGameController/Events/VMMouseWheelEvent.h"
#include "VMHelper/core/VMBundle.h"
#include "VMHelper/editor/VMMouseIcon.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Values.h"

namespace {

void registerMouseFps(plat::Process& process) {
  VMViewControlAction::registerOrders<VMMouseFPSAction>(process.runtime(), "VMMouseFPSAction");
}
const plat::ProcessStartHook kRegisterMouseFps(registerMouseFps);

// The game's camera drops a touch that comes back sooner after a lift.
constexpr float kSausageRetouchDelayMs = 50;

}  // namespace

VMMouseFPSAction::VMMouseFPSAction() : VMPointerViewControlAction("VMMouseFPSAction") {}

VMMouseFPSAction::~VMMouseFPSAction() = default;

std::shared_ptr<VMAction> VMMouseFPSAction::fromLayout(VMLayoutEntry& entry) {
  using F = VMLayoutFormat;
  const plat::Json& mouseXY = entry.parameters();
  const plat::Json& normal = plat::valueRefFor(mouseXY, "normalMouse");
  const plat::Json& p = plat::valueRefFor(plat::valueRefFor(mouseXY, "specialMouse"), F::kFps);
  auto action = std::make_shared<VMMouseFPSAction>();
  action->setSwitchModeKey(F::integer(mouseXY, "switchModeKey"));
  action->setSwitchMode2Key(F::integer(mouseXY, "switchMode2Key"));
  action->setNormal_v(F::real(normal, "v"));
  action->setNormal_clickKeyId(F::integer(normal, "clickKeyId"));
  action->readViewArea(p);
  const plat::Json& scroll = plat::valueRefFor(p, F::kScrollMode);
  if (scroll.is_object()) {
    action->setScrolls(true);
    const plat::Json& direction = plat::valueRefFor(scroll, "direction");
    if (direction.is_string()) action->setDirection(direction.get<std::string>());
    action->setSpeed(static_cast<std::int32_t>(F::integer(scroll, "speed")));
  }
  action->readFireAimAndModes(p);
  return action;
}

void VMMouseFPSAction::makeActive() {
  setUpPointerViewControl(normal_v_);

  initSpeed();
  totalLenthNeedToMove_ = 0;
  singleSwipeLenth_ = static_cast<float>(speed_);
  moveToDirection_ = SwipeDirection::None;
  if (timer_) timer_->invalidate();
  timer_ = scheduledTimer(kSwipeTick, &VMMouseFPSAction::onSwipeTick, true);
  veticalOrHorizon_ = direction_ == "h" ? 1 : 0;
  if (VMBundle::getOrigBundleID().find("com.xd.Sausage") != std::string::npos)
    setRetouchDelayTime(kSausageRetouchDelayMs);
}

void VMMouseFPSAction::processEvent(const std::shared_ptr<VMEvent>& event) {
  if (!event) return;
  switch (event->eventType()) {
    case VMEventType::Key:
      if (const auto* key = dynamic_cast<const VMKeyEvent*>(event.get())) keyChanged(key->keyType(), key->pressed());
      break;
    case VMEventType::Mouse:
      if (const auto* mouse = dynamic_cast<const VMMouseEvent*>(event.get())) {
        if (isSpecialMode())
          viewStep(mouse->x(), mouse->y());
        else
          movePointer(mouse->x(), mouse->y(), normal_v_);
      }
      break;
    case VMEventType::MouseWheel:
      if (const auto* wheel = dynamic_cast<const VMMouseWheelEvent*>(event.get()))
        wheelNotch(wheel->scrolldirection() == VMScrollDirection::Up);
      break;
    default:
      break;
  }
}

void VMMouseFPSAction::keyChanged(std::int64_t key, bool pressed) {
  if (key == switchModeKey_ && !pressed) {
    if (isSpecialMode())
      enterNormalMode();
    else
      enterSpecialMode();
  }
  if (key == switchMode2Key_) {
    if (pressed)
      enterNormalMode();
    else
      enterSpecialMode();
  }
  pointerOrViewKey(key, pressed, normal_clickKeyId_);
}

void VMMouseFPSAction::modeChanged() {
  ++pointerChanges_;
  // The wheel taps outrank this action in the wheel slots only while the
  // pointer shows.
  sendOrder("setWheelClickPermission", "permission", isSpecialMode() ? 1 : 2);
}

void VMMouseFPSAction::wheelNotch(bool up) {
  if (isSpecialMode()) return;
  SwipeDirection direction;
  if (veticalOrHorizon_ == 0)
    direction = up ? SwipeDirection::Down : SwipeDirection::Up;
  else
    direction = up ? SwipeDirection::Left : SwipeDirection::Right;
  if (direction == moveToDirection_) {
    totalLenthNeedToMove_ += singleSwipeLenth_;
  } else {
    totalLenthNeedToMove_ = singleSwipeLenth_;
    moveToDirection_ = direction;
  }
  if (autoStopTimer_) autoStopTimer_->invalidate();
  autoStopTimer_ = scheduledTimer(kAutoStopSeconds, &VMMouseFPSAction::onAutoStop, false);
}

void VMMouseFPSAction::onAutoStop(plat::Timer& timer) {
  (void)timer;
  autoStopTimer_ = nullptr;
  autoStopScroll();
}

void VMMouseFPSAction::onSwipeTick(plat::Timer& timer) {
  (void)timer;
  runTouch();
}

void VMMouseFPSAction::runTouch() {
  if (totalLenthNeedToMove_ > 0.1f) {
    if (!wheelTouch_) {
      if (!mouseIcon()) return;
      const plat::Point at = mouseIcon()->getMousePoint();
      currentX_ = at.x;
      currentY_ = at.y;
      wheelTouch_ = touchPoint(at, nullptr, plat::TouchPhase::Began);
      isMove_ = wheelTouch_ != nullptr;
      return;
    }
    const auto step = static_cast<double>(getCurrentSpeed());
    switch (moveToDirection_) {
      case SwipeDirection::Up:
        currentY_ -= step;
        break;
      case SwipeDirection::Left:
        currentX_ -= step;
        break;
      case SwipeDirection::Down:
        currentY_ += step;
        break;
      case SwipeDirection::Right:
        currentX_ += step;
        break;
      case SwipeDirection::None:
        break;
    }
    totalLenthNeedToMove_ -= static_cast<float>(step);
    touchPoint({currentX_, currentY_}, wheelTouch_, plat::TouchPhase::Moved);
    return;
  }
  if (!wheelTouch_) return;
  touchPoint({currentX_, currentY_}, wheelTouch_, plat::TouchPhase::Ended);
  wheelTouch_ = nullptr;
  isMove_ = false;
  initSpeed();
}

std::int64_t VMMouseFPSAction::getCurrentSpeed() {
  if (moveSpeed_ < speed_) {
    moveSpeed_ += acceleration_;
    acceleration_ += 2;
  }
  return moveSpeed_;
}

void VMMouseFPSAction::initSpeed() {
  moveSpeed_ = 5;
  acceleration_ = 0;
}

void VMMouseFPSAction::openBackpack() {
  ++pointerChanges_;
  VMPointerViewControlAction::openBackpack();
}

void VMMouseFPSAction::closeBackpack() {
  speedBackToNormal();
  const bool wasViewMode = isSpecialMode();
  // The pointer shown again before the view came back (another key's
  // backpack, the switch keys) is the player's later wish: it stays.
  dispatchAfter(kCloseBackpackDelayMs, [this, wasViewMode, changes = pointerChanges_] {
    if (isReleased() || changes != pointerChanges_) return;
    if (wasViewMode)
      retouchPoint();
    else
      enterSpecialMode();
  });
}

void VMMouseFPSAction::onReleseSelf() {
  if (timer_) timer_->invalidate();
  timer_ = nullptr;
  if (autoStopTimer_) autoStopTimer_->invalidate();
  autoStopTimer_ = nullptr;
  if (wheelTouch_) touchPoint({currentX_, currentY_}, wheelTouch_, plat::TouchPhase::Cancelled);
  wheelTouch_ = nullptr;
  isMove_ = false;
  totalLenthNeedToMove_ = 0;
  VMPointerViewControlAction::onReleseSelf();
}

void VMMouseFPSAction::describeProperties(Description& out) const {
  out.add("switchModeKey", switchModeKey_)
      .add("switchMode2Key", switchMode2Key_)
      .add("normal_v", normal_v_)
      .add("normal_clickKeyId", normal_clickKeyId_);
  describeViewArea(out)
      .add("direction", direction_)
      .add("speed", speed_)
      .add("mode", mode())
      .add("autoRetouchMode", autoRetouchMode());
}
