#include "VMHelper/actions/view/VMStickFpsTouchAction.h"

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Process.h"

namespace {

void registerStickFps(plat::Process& process) {
  VMViewControlAction::registerOrders<VMStickFpsTouchAction>(process.runtime(), "VMStickFpsTouchAction");
}
const plat::ProcessStartHook kRegisterStickFps(registerStickFps);

}  // namespace

VMStickFpsTouchAction::VMStickFpsTouchAction() : VMViewControlAction("VMStickFpsTouchAction") {}

std::shared_ptr<VMAction> VMStickFpsTouchAction::fromLayout(VMLayoutEntry& entry) {
  using F = VMLayoutFormat;
  const plat::Json& p = entry.parameters();
  auto action = std::make_shared<VMStickFpsTouchAction>();
  action->setX(F::real(p, "x"));
  action->setY(F::real(p, "y"));
  action->setR(F::real(p, "r"));
  action->setV(F::real(p, "v"));
  action->setRetouchDelayTime(static_cast<float>(F::integer(p, "retouchDelayTime")));
  action->readFireAimAndModes(p);
  return action;
}

void VMStickFpsTouchAction::makeActive() {
  setUpViewControl();
  currentFpsState_ = FpsState::NoTouch;
  isCenter_ = true;
  backpackOpen_ = false;
  if (timer_) timer_->invalidate();
  timer_ = scheduledTimer(kTickTime, &VMStickFpsTouchAction::onTick, true);
}

void VMStickFpsTouchAction::processEvent(const std::shared_ptr<VMEvent>& event) {
  if (!event) return;
  if (event->eventType() == VMEventType::Stick) {
    const auto* stick = dynamic_cast<const VMStickEvent*>(event.get());
    if (!stick) return;
    x_current_ = stick->x();
    y_current_ = stick->y();
    isCenter_ = stick->isCenter();
    return;
  }
  if (event->eventType() != VMEventType::Key) return;
  const auto* key = dynamic_cast<const VMKeyEvent*>(event.get());
  if (!key) return;
  if (key->keyType() == fireKeyId()) {
    // The stick lets go of the fire button where it pressed it, at its
    // centre, wherever the finger has turned the camera to since.
    if (!key->pressed()) liftViewTouchAt(fire_x(), fire_y());
    fireKey(key->pressed());
    dragFromLastPoint();
    if (currentFpsState_ == FpsState::NoTouch) currentFpsState_ = FpsState::AtCentre;
  } else if (key->keyType() == aimModeKey()) {
    aimKey(key->pressed());
  }
}

void VMStickFpsTouchAction::dragFromLastPoint() {
  x_temp_ = lastX();
  y_temp_ = lastY();
}

void VMStickFpsTouchAction::onTick(plat::Timer& timer) {
  (void)timer;
  runTouch();
}

void VMStickFpsTouchAction::runTouch() {
  if (movePaused_ || backpackOpen_) return;
  if (isCenter_) {
    if (currentFpsState_ == FpsState::Dragging) {
      // Through the main queue even without a delay: the stick came to rest.
      liftAndRetouch(true, [this] {
        dragFromLastPoint();
        currentFpsState_ = FpsState::AtCentre;
      });
    } else if (currentFpsState_ == FpsState::NoTouch) {
      putDownViewTouch(x_cfg(), y_cfg());
      dragFromLastPoint();
      currentFpsState_ = FpsState::AtCentre;
    }
    return;
  }
  // The view touch goes down only with the stick at rest.
  if (currentFpsState_ == FpsState::NoTouch) return;
  x_temp_ += currentV_ * x_current_;
  y_temp_ += currentV_ * y_current_;
  if (!isAllowed(x_temp_, y_temp_)) {
    liftAndRetouch(false, [this] {
      x_temp_ = x_cfg() + currentV_ * x_current_;
      y_temp_ = y_cfg() + currentV_ * y_current_;
      moveViewTouch(x_temp_, y_temp_);
    });
    return;
  }
  moveViewTouch(x_temp_, y_temp_);
  currentFpsState_ = FpsState::Dragging;
}

void VMStickFpsTouchAction::openBackpack() {
  speedBackToNormal();
  // The pointer is up: the view lets go until it closes, and a re-touch
  // still waiting would put the finger back under the pointer.
  cancelPendingRetouch();
  liftViewTouch();
  backpackOpen_ = true;
}

void VMStickFpsTouchAction::closeBackpack() {
  speedBackToNormal();
  backpackOpen_ = false;
  cancelPendingRetouch();
  putDownViewTouch(x_cfg(), y_cfg());
  replaceViewTouch();
  currentFpsState_ = FpsState::AtCentre;
}

void VMStickFpsTouchAction::retouchPoint() {
  // A view let go of (the pointer shown, a free-look key holding it, its own
  // re-touch due) comes back by its own road: a re-touch now would hold a
  // finger under the pointer or beside the free-look key's.
  if (backpackOpen_ || movePaused_) return;
  replaceViewTouch();
}

void VMStickFpsTouchAction::replaceViewTouch() {
  VMViewControlAction::retouchPoint();
  dragFromLastPoint();
}

void VMStickFpsTouchAction::upTouch(bool letGo) {
  speedBackToNormal();
  cancelPendingRetouch();
  movePaused_ = letGo;
  if (letGo) {
    liftViewTouch();
    return;
  }
  putDownViewTouch(x_cfg(), y_cfg());
  dragFromLastPoint();
  currentFpsState_ = FpsState::AtCentre;
}

void VMStickFpsTouchAction::onReleseSelf() {
  if (timer_) timer_->invalidate();
  timer_ = nullptr;
  VMViewControlAction::onReleseSelf();
}

void VMStickFpsTouchAction::describeProperties(Description& out) const {
  out.add("x", x_)
      .add("y", y_)
      .add("r", r_)
      .add("fireKeyId", fireKeyId())
      .add("fire", Description::point(fire_x(), fire_y()))
      .add("fire_r", fire_r())
      .add("v", v_)
      .add("aimModeKey", aimModeKey())
      .add("aimModeV", aimModeV())
      .add("retouchDelayTime", retouchDelayTime())
      .add("mode", mode())
      .add("autoRetouchMode", autoRetouchMode());
}
