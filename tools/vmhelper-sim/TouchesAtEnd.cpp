#include "tools/vmhelper-sim/TouchesAtEnd.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "VMHelper/actions/view/VMViewControlAction.h"
#include "VMHelper/core/VMHelper.h"
#include "VMHelper/core/VMKeyNames.h"
#include "VMHelper/device/VMVirturlDevice.h"
#include "VMHelper/device/VMVirturlElement.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Values.h"
#include "tools/vmhelper-sim/SimInputError.h"

namespace simtool {

namespace {

bool slotHolds(const std::shared_ptr<VMVirturlElement>& slot, const VMAction& action) {
  return slot &&
         std::any_of(slot->actions().begin(), slot->actions().end(), [&](const auto& a) { return a.get() == &action; });
}

std::string stickName(std::int64_t id) {
  return id == VMStickLeft    ? "the left stick"
         : id == VMStickRight ? "the right stick"
                              : "the air mouse (stick " + std::to_string(id) + ")";
}

// The control that steers a view control, by the slot it sits in.
std::string steeringControl(const VMVirturlDevice& device, const VMAction& action) {
  const auto& sticks = device.virturlSticks();
  for (std::size_t id = 0; id < sticks.size(); ++id)
    if (slotHolds(sticks[id], action)) return stickName(static_cast<std::int64_t>(id));
  if (slotHolds(device.virturMouse(), action)) return "the mouse";
  if (slotHolds(device.virturlTouchpad(), action)) return "the touch pad";
  return "a controller";
}

// A view control's touch as it is at the end: by design on its camera area,
// or on its fire button while the library hears the fire key held.
struct ViewTouch {
  std::string control;  // "the view control of the right stick"
  std::optional<std::int64_t> fireKeyHeld;
};

std::string keyName(std::int64_t id) {
  return "key " + std::to_string(id) + " (" + std::string(vmKeyNames()[static_cast<std::size_t>(id)].name) + ")";
}

// A stick's direction key: the stick and the way it was pushed, by the
// device SDK's one rule of which keys a stick's directions press.
struct StickWay {
  std::int64_t stick;
  const char* way;
};
std::optional<StickWay> stickWayOf(std::int64_t keyId) {
  static constexpr const char* kWays[kVMStickDirectionCount] = {"up", "down", "left", "right"};
  const VMStickDirectionOfKey of = vmStickDirectionOfKey(keyId);
  if (of.stickId < 0) return std::nullopt;
  return StickWay{of.stickId, kWays[of.direction]};
}

std::string stickStepName(std::int64_t id) { return stickName(id) + " (stick " + std::to_string(id) + ")"; }

}  // namespace

TouchesAtEnd::TouchesAtEnd(std::string script) : script_(std::move(script)) {}

void TouchesAtEnd::played(const SessionStep& step) {
  using Kind = SessionStep::Kind;
  switch (step.kind) {
    case Kind::Key: {
      const auto id = static_cast<std::size_t>(step.id);
      (step.pressed ? keyDownLine_ : keyUpLine_)[id] = step.line;
      (step.pressed ? keyUpLine_ : keyDownLine_)[id] = 0;
      break;
    }
    case Kind::Stick:
      stickOffLine_[static_cast<std::size_t>(step.id)] = step.x == 0 && step.y == 0 ? 0 : step.line;
      stickLastLine_[static_cast<std::size_t>(step.id)] = step.line;
      break;
    case Kind::PadPoint:
      if (step.padState == VMTouchpadPointState::Up)
        padContactLine_ = 0;
      else if (padContactLine_ == 0)
        padContactLine_ = step.line;
      break;
    case Kind::Finger:
      if (step.phase == SessionStep::FingerPhase::Began) fingers_[step.id] = step.line;
      if (step.phase == SessionStep::FingerPhase::Ended) fingers_.erase(step.id);
      break;
    default:
      break;
  }
}

void TouchesAtEnd::handling(const VMEvent* event) {
  making_.reset();
  if (!event) return;
  switch (event->eventType()) {
    case VMEventType::Key:
      if (const auto* key = event->as<VMKeyEvent>(); key && isVMKeyId(key->keyType())) {
        making_ = Input{InputKind::Key, key->keyType()};
        heardKey(key->keyType(), key->pressed());
      }
      break;
    case VMEventType::Stick:
      if (const auto* stick = event->as<VMStickEvent>(); stick && isVMStickId(stick->stickType()))
        making_ = Input{InputKind::Stick, stick->stickType()};
      break;
    case VMEventType::Mouse:
      making_ = Input{InputKind::Mouse, 0};
      break;
    case VMEventType::MouseWheel:
      making_ = Input{InputKind::Wheel, 0};
      break;
    case VMEventType::TouchpadPoint:
    case VMEventType::TouchpadOffset:
      making_ = Input{InputKind::TouchPad, 0};
      break;
  }
}

void TouchesAtEnd::heardKey(std::int64_t id, bool pressed) {
  const auto way = stickWayOf(id);
  if (!way) return;
  Pushed& pushed = pushed_[static_cast<std::size_t>(id)];
  const std::size_t stickLine = stickLastLine_[static_cast<std::size_t>(way->stick)];
  if (pressed)
    pushed = keyDownLine_[static_cast<std::size_t>(id)] == 0 ? Pushed{stickLine, 0} : Pushed{};
  else if (pushed.down != 0 && pushed.up == 0)
    pushed.up = stickLine;
}

void TouchesAtEnd::playingFinger(std::optional<std::int64_t> finger) {
  making_.reset();
  if (finger) making_ = Input{InputKind::Finger, *finger};
}

std::optional<TouchesAtEnd::Input> TouchesAtEnd::heldLast() const {
  std::optional<Input> input;
  std::size_t line = 0;
  const auto consider = [&](std::size_t since, Input held) {
    if (since > line) {
      line = since;
      input = held;
    }
  };
  for (std::size_t id = 0; id < keyDownLine_.size(); ++id)
    consider(keyDownLine_[id], {InputKind::Key, static_cast<std::int64_t>(id)});
  // A direction key its stick holds before the stick itself, which the key
  // names too.
  for (std::size_t id = 0; id < pushed_.size(); ++id)
    if (pushed_[id].up == 0) consider(pushed_[id].down, {InputKind::Key, static_cast<std::int64_t>(id)});
  for (std::size_t id = 0; id < stickOffLine_.size(); ++id)
    consider(stickOffLine_[id], {InputKind::Stick, static_cast<std::int64_t>(id)});
  consider(padContactLine_, {InputKind::TouchPad, 0});
  return input;
}

void TouchesAtEnd::add(const sim::DeliveredEvent& event) {
  for (const auto& touch : event.touches) {
    if (touch.phase == plat::TouchPhase::Ended || touch.phase == plat::TouchPhase::Cancelled) {
      madeBy_.erase(touch.id);
      continue;
    }
    if (touch.phase != plat::TouchPhase::Began || madeBy_.contains(touch.id)) continue;
    const bool finger = making_ && making_->kind == InputKind::Finger;
    std::optional<Input> input;
    if (event.origin == sim::Origin::System)
      input = finger ? making_ : std::nullopt;
    else
      input = making_ && !finger ? making_ : heldLast();
    if (input) madeBy_[touch.id] = *input;
  }
}

std::string TouchesAtEnd::describe(const Input& input, const sim::HeldTouch& touch, const std::string& role) const {
  const auto since = [this](std::size_t line) { return script_ + ":" + std::to_string(line); };
  switch (input.kind) {
    case InputKind::Key: {
      const auto id = static_cast<std::size_t>(input.id);
      const std::string name = keyName(input.id) + role;
      if (keyDownLine_[id] != 0)
        return "held by " + name + ", down since " + since(keyDownLine_[id]) + ": end it with a step \"T key " +
               std::to_string(input.id) + " up\"";
      if (keyUpLine_[id] != 0) return "made by " + name + ", which the script let go at " + since(keyUpLine_[id]);
      if (const auto way = stickWayOf(input.id); way && pushed_[id].down != 0) {
        const std::string by = stickStepName(way->stick) + " through its direction " + name + ", pushed " + way->way +
                               " at " + since(pushed_[id].down);
        if (pushed_[id].up == 0)
          return "held by " + by + ": bring it back with a step \"T stick " + std::to_string(way->stick) + " 0 0\"";
        return "made by " + by + " and let go at " + since(pushed_[id].up);
      }
      return "made by " + name;
    }
    case InputKind::Stick: {
      const std::size_t line = stickOffLine_[static_cast<std::size_t>(input.id)];
      const std::string name = stickStepName(input.id);
      if (line != 0)
        return "held by " + name + ", off its rest since " + since(line) + ": bring it back with a step \"T stick " +
               std::to_string(input.id) + " 0 0\"";
      return "made by " + name + ", which the script brought back to rest";
    }
    case InputKind::TouchPad:
      if (padContactLine_ != 0)
        return "held by the touch pad's contact, down since " + since(padContactLine_) +
               ": end it with a step \"T pad point X Y end\"";
      return "made by the touch pad";
    case InputKind::Mouse:
      return "made by the mouse";
    case InputKind::Wheel:
      return "made by the wheel";
    case InputKind::Finger:
      if (const auto it = fingers_.find(input.id); it != fingers_.end())
        return "the player's finger " + std::to_string(input.id) + ", down since " + since(it->second) +
               ": lift it with a step \"T finger " + std::to_string(input.id) + " " +
               plat::describe(plat::Json(sim::singlePrecision(touch.point.x))) + " " +
               plat::describe(plat::Json(sim::singlePrecision(touch.point.y))) + " ended\"";
      return "the player's finger " + std::to_string(input.id);
  }
  return {};
}

std::vector<TouchAtEnd> TouchesAtEnd::now(const sim::HostGame& game) const {
  // The view touch is the one touch a layout holds whatever the player does,
  // on its camera area; on the fire button its fire key holds it.
  std::map<std::int64_t, ViewTouch> views;
  if (const auto& device = VMHelper::sharedStore()->device()) {
    const auto& keys = VMHelper::sharedStore()->keyPressStates();
    for (const auto& action : *device->allAction())
      if (const auto view = std::dynamic_pointer_cast<VMViewControlAction>(action); view && view->touch())
        if (const auto id = game.heldTouchId(*view->touch())) {
          ViewTouch& held = views[*id];
          held.control = "the view control of " + steeringControl(*device, *view);
          // The key as the library heard it, and the area it moved: a press
          // the library dropped moved nothing.
          if (isVMKeyId(view->fireKeyId()) && keys[static_cast<std::size_t>(view->fireKeyId())] &&
              view->x_cfg() == view->fire_x() && view->y_cfg() == view->fire_y())
            held.fireKeyHeld = view->fireKeyId();
        }
  }
  std::vector<TouchAtEnd> touches;
  for (const auto& touch : game.touchesDown()) {
    TouchAtEnd at{touch, {}, {}};
    if (const auto view = views.find(touch.id); view != views.end() && !view->second.fireKeyHeld)
      at.byDesign = view->second.control;
    else if (view != views.end())
      at.heldBy =
          describe({InputKind::Key, *view->second.fireKeyHeld}, touch, ", the fire key of " + view->second.control);
    else if (const auto made = madeBy_.find(touch.id); made != madeBy_.end())
      at.heldBy = describe(made->second, touch, "");
    touches.push_back(std::move(at));
  }
  return touches;
}

}  // namespace simtool
