#include "VMHelper/actions/view/VMPointerViewControlAction.h"

#include "VMHelper/editor/VMMouseIcon.h"
#include "VMHelper/format/VMLayoutFormat.h"

VMPointerViewControlAction::VMPointerViewControlAction(std::string_view className) : VMViewControlAction(className) {}

VMPointerViewControlAction::~VMPointerViewControlAction() = default;

void VMPointerViewControlAction::readViewArea(const plat::Json& parameters) {
  using F = VMLayoutFormat;
  fps_x_ = F::real(parameters, "x");
  fps_y_ = F::real(parameters, "y");
  fps_r_ = F::real(parameters, "r");
  fps_v_ = F::real(parameters, "v");
  setRetouchDelayTime(static_cast<float>(F::integer(parameters, "retouchDelayTime")));
}

void VMPointerViewControlAction::pointerOrViewKey(std::int64_t key, bool pressed, std::int64_t clickKeyId) {
  if (!isSpecialMode_) {
    if (key == clickKeyId) clickKey(pressed);
    // Let go while the pointer shows, the fire and aim keys still end their
    // hold: the view would come back on the fire button, or slowed. Also
    // when the key is the click key, as the mouse's left button often fires.
    if (!pressed && key == fireKeyId()) fireArea(false);
    if (!pressed && key == aimModeKey()) aimKey(false);
    return;
  }
  if (key == fireKeyId())
    fireKey(pressed);
  else if (key == aimModeKey())
    aimKey(pressed);
}

VMAction::Description& VMPointerViewControlAction::describeViewArea(Description& out) const {
  return out.add("fps", Description::point(fps_x_, fps_y_))
      .add("fps_r", fps_r_)
      .add("fps_v", fps_v_)
      .add("fireKeyId", fireKeyId())
      .add("fire", Description::point(fire_x(), fire_y()))
      .add("fire_r", fire_r())
      .add("aimModeKey", aimModeKey())
      .add("aimModeV", aimModeV())
      .add("retouchDelayTime", retouchDelayTime());
}

void VMPointerViewControlAction::setUpPointerViewControl(float pointerSpeed) {
  setUpViewControl();
  isSpecialMode_ = false;
  isNormalMouseDown_ = false;
  mouseIcon_ = std::make_shared<VMMouseIcon>();
  mouseIcon_->showMouse();
  mouseIcon_->setMouseSpeed(pointerSpeed);
  setPermissions(2);
  enterSpecialMode();
}

void VMPointerViewControlAction::enterSpecialMode() {
  if (isSpecialMode_) return;
  // The click finger goes with pointer mode.
  if (mouseIcon_) mouseIcon_->mouseStateNormal();
  endClick(plat::TouchPhase::Ended);
  if (mouseIcon_) mouseIcon_->hiddenMouse();
  isSpecialMode_ = true;
  putDownViewTouch(x_cfg(), y_cfg());
  setPermissions(1);
  modeChanged();
}

void VMPointerViewControlAction::enterNormalMode() {
  if (!isSpecialMode_) return;
  // A re-touch still due would put the view finger down under the pointer.
  stopAutoRetouch();
  cancelPendingRetouch();
  if (mouseIcon_) mouseIcon_->showMouse();
  isSpecialMode_ = false;
  liftViewTouch();
  setPermissions(2);
  modeChanged();
}

void VMPointerViewControlAction::clickKey(bool pressed) {
  if (!mouseIcon_) return;
  if (pressed) {
    // A second press without a release in between: the first finger lifts.
    endClick(plat::TouchPhase::Ended);
    mouseIcon_->mouseStateDown();
    clickTouch_ = touchPoint(mouseIcon_->getMousePoint(), nullptr, plat::TouchPhase::Began);
    isNormalMouseDown_ = clickTouch_ != nullptr;
    return;
  }
  mouseIcon_->mouseStateNormal();
  endClick(plat::TouchPhase::Ended);
}

void VMPointerViewControlAction::endClick(plat::TouchPhase phase) {
  if (clickTouch_ && mouseIcon_) touchPoint(mouseIcon_->getMousePoint(), clickTouch_, phase);
  clickTouch_ = nullptr;
  isNormalMouseDown_ = false;
}

void VMPointerViewControlAction::movePointer(float dx, float dy, float speed) {
  if (!mouseIcon_) return;
  mouseIcon_->moveMouseWithX(dx * speed, dy * speed);
  if (clickTouch_) touchPoint(mouseIcon_->getMousePoint(), clickTouch_, plat::TouchPhase::Moved);
}

void VMPointerViewControlAction::viewStep(float dx, float dy) {
  if (movePaused_) return;
  const float x = lastX() + dx * currentV_;
  const float y = lastY() + dy * currentV_;
  if (!isAllowed(x, y)) {
    liftAndRetouch(false, nullptr);
    // A delayed re-touch pauses the view; nothing is due until it is back.
    if (!movePaused_) restartAutoRetouch();
    return;
  }
  moveViewTouch(x, y);
  restartAutoRetouch();
}

void VMPointerViewControlAction::restartAutoRetouch() {
  if (autoRetouchMode() == 0) return;
  stopAutoRetouch();
  retouchTimer_ = scheduledTimer(kAutoRetouchSeconds, &VMPointerViewControlAction::onAutoRetouch, false);
}

void VMPointerViewControlAction::stopAutoRetouch() {
  if (retouchTimer_) retouchTimer_->invalidate();
  retouchTimer_ = nullptr;
}

void VMPointerViewControlAction::onAutoRetouch(plat::Timer& timer) {
  (void)timer;
  retouchTimer_ = nullptr;
  retouchPoint();
}

void VMPointerViewControlAction::retouchPoint() {
  // Pointer mode has no view touch, and a paused view waits for its own
  // re-touch: another one now would be a second finger.
  if (!isSpecialMode_ || movePaused_) return;
  VMViewControlAction::retouchPoint();
}

void VMPointerViewControlAction::openBackpack() {
  speedBackToNormal();
  enterNormalMode();
}

void VMPointerViewControlAction::upTouch(bool letGo) {
  if (!isSpecialMode_) {
    // The pointer came up while a free-look key held the view: the view
    // taken back must not stay paused for the next switch to view mode.
    if (!letGo) movePaused_ = false;
    return;
  }
  stopAutoRetouch();
  cancelPendingRetouch();
  movePaused_ = letGo;
  if (letGo) {
    liftViewTouch();
    setPermissions(2);
    return;
  }
  putDownViewTouch(x_cfg(), y_cfg());
  setPermissions(1);
}

void VMPointerViewControlAction::onReleseSelf() {
  endClick(plat::TouchPhase::Cancelled);
  stopAutoRetouch();
  VMViewControlAction::onReleseSelf();
  if (mouseIcon_) mouseIcon_->hiddenMouse();
  mouseIcon_ = nullptr;
}
