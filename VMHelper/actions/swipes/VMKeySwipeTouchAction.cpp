#include "VMHelper/actions/swipes/VMKeySwipeTouchAction.h"

#include <cmath>

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Process.h"

namespace {
const VMAction::ClassRegistration kRegisterVMKeySwipeTouchAction("VMKeySwipeTouchAction");

constexpr double kStepSeconds = 0.03;
constexpr std::int64_t kFirstStep = 5;

bool isFinite(plat::Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }
}  // namespace

VMKeySwipeTouchAction::VMKeySwipeTouchAction() : VMKeySwipeTouchAction("VMKeySwipeTouchAction") {}
VMKeySwipeTouchAction::VMKeySwipeTouchAction(std::string_view className) : VMAction(className) {}

void VMKeySwipeTouchAction::readSwipe(VMKeySwipeTouchAction& action, VMLayoutEntry& entry) {
  using F = VMLayoutFormat;
  const plat::Json& p = entry.parameters();
  action.setStart_x(F::real(p, "start_x"));
  action.setStart_y(F::real(p, "start_y"));
  action.setSpeed(F::real(p, "speed"));
  action.setAngle(F::real(p, "angle"));
  action.setLength(F::real(p, "length"));
}

std::shared_ptr<VMAction> VMKeySwipeTouchAction::fromLayout(VMLayoutEntry& entry) {
  auto action = std::make_shared<VMKeySwipeTouchAction>();
  readSwipe(*action, entry);
  return action;
}

void VMKeySwipeTouchAction::makeActive() {
  isSwiping_ = false;
  // The radians are taken in single precision, as layouts have always been drawn.
  const auto radians = static_cast<float>(-angle_ * M_PI / 180.0);
  desPoint_ = {start_x_ + length_ * static_cast<double>(std::cos(radians)),
               start_y_ + length_ * static_cast<double>(std::sin(radians))};
  initSpeed();
}

bool VMKeySwipeTouchAction::startsSwipe(const VMEvent& event) const {
  if (event.eventType() != VMEventType::Key) return false;
  const auto* key = dynamic_cast<const VMKeyEvent*>(&event);
  return key && key->pressed();
}

void VMKeySwipeTouchAction::processEvent(const std::shared_ptr<VMEvent>& event) {
  if (!event || isSwiping_ || !startsSwipe(*event)) return;
  startSwipe();
}

void VMKeySwipeTouchAction::startSwipe() {
  const plat::Point start{start_x_, start_y_};
  touch_ = touchPoint(start, touch_, plat::TouchPhase::Began);
  currentPoint_ = start;
  if (!(length_ > 0) || !isFinite(desPoint_)) {
    // Every step would divide by the length or head for no point at all.
    touchPoint(start, touch_, plat::TouchPhase::Ended);
    return;
  }
  isSwiping_ = true;
  timer_ = scheduledTimer(kStepSeconds, &VMKeySwipeTouchAction::runSwipe, true);
}

std::int64_t VMKeySwipeTouchAction::getCurrentSpeed() {
  if (speed_ + 5.0f > static_cast<float>(moveSpeed_)) {
    moveSpeed_ += acceleration_;
    acceleration_ += 2;
  }
  return moveSpeed_;
}

void VMKeySwipeTouchAction::initSpeed() {
  moveSpeed_ = kFirstStep;
  acceleration_ = 0;
}

void VMKeySwipeTouchAction::runSwipe(plat::Timer& timer) {
  (void)timer;
  const plat::Point start{start_x_, start_y_};
  const double f = static_cast<double>(getCurrentSpeed()) / length_;
  const plat::Point next{currentPoint_.x + (desPoint_.x - start.x) * f, currentPoint_.y + (desPoint_.y - start.y) * f};
  const auto dx = next.x - start.x;
  const auto dy = next.y - start.y;
  const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
  // Written so that a step that is no number ends the swipe too. A step lost
  // in the rounding of the point it starts from (a length below the precision
  // of the start point, or a start far off the screen) would keep the finger
  // on the spot for ever: it goes to the end point at once.
  if (!(d <= length_) || next == currentPoint_) {
    touchPoint(desPoint_, touch_, plat::TouchPhase::Moved);
    finishAt(desPoint_);
    initSpeed();
    return;
  }
  touchPoint(next, touch_, plat::TouchPhase::Moved);
  currentPoint_ = next;
}

void VMKeySwipeTouchAction::finishAt(plat::Point point) {
  touchPoint(point, touch_, plat::TouchPhase::Ended);
  if (timer_) timer_->invalidate();
  timer_ = nullptr;
  isSwiping_ = false;
}

void VMKeySwipeTouchAction::onReleseSelf() {
  if (isSwiping_) finishAt(currentPoint_);
}

void VMKeySwipeTouchAction::describeProperties(Description& out) const {
  out.add("start", Description::point(start_x_, start_y_))
      .add("speed", speed_)
      .add("angle", angle_)
      .add("length", length_);
}
