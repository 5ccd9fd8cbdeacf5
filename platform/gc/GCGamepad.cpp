#include "platform/gc/GCGamepad.h"

#include <any>
#include <initializer_list>

#include "platform/foundation/Dispatch.h"

namespace plat::gc {

namespace {
const char kProfilesKey = 0;

// The handler of the moment, called through a copy: a game may replace or
// clear it from inside itself, which would destroy the very call under way.
template <class Handler, class... Args>
void callCurrent(const std::shared_ptr<Handler>& handler, Args... args) {
  if (const Handler current = *handler) current(args...);
}
}  // namespace

// The profile's side of its controls: cleared when the profile goes, so that
// a call queued before then finds neither the profile nor the control.
struct GCControllerElement::ProfileLink {
  GCExtendedGamepad* profile = nullptr;
  std::shared_ptr<GCExtendedGamepad::ValueChangedHandler> handler =
      std::make_shared<GCExtendedGamepad::ValueChangedHandler>();
};

void GCControllerElement::tellProfile(const std::shared_ptr<ProfileLink>& link, GCControllerElement& element) {
  if (link && link->profile)
    callCurrent<GCExtendedGamepad::ValueChangedHandler, GCExtendedGamepad&, GCControllerElement&>(
        link->handler, *link->profile, element);
}

GCExtendedGamepad::GCExtendedGamepad() : link_(std::make_shared<GCControllerElement::ProfileLink>()) {
  link_->profile = this;
  for (GCControllerElement* element : std::initializer_list<GCControllerElement*>{
           &buttonA, &buttonB, &buttonX, &buttonY, &dpad, &leftShoulder, &rightShoulder, &leftThumbstick,
           &rightThumbstick, &leftTrigger, &rightTrigger})
    element->profile_ = link_;
}

GCExtendedGamepad::~GCExtendedGamepad() { link_->profile = nullptr; }

void GCExtendedGamepad::setValueChangedHandler(ValueChangedHandler handler) { *link_->handler = std::move(handler); }

void GCControllerButtonInput::setValue(float value) {
  const bool pressed = value >= 0.5f;
  if (value == value_ && pressed == pressed_) return;
  value_ = value;
  pressed_ = pressed;
  mainQueue().async([handler = handler_, profile = profile_, self = this, value, pressed] {
    callCurrent(handler, value, pressed);
    tellProfile(profile, *self);
  });
}

void GCControllerDirectionPad::setPosition(float x, float y) {
  if (x == x_ && y == y_) return;
  x_ = x;
  y_ = y;
  up_.setValue(y > 0 ? y : 0);
  down_.setValue(y < 0 ? -y : 0);
  right_.setValue(x > 0 ? x : 0);
  left_.setValue(x < 0 ? -x : 0);
  mainQueue().async([handler = handler_, profile = profile_, self = this, x, y] {
    callCurrent(handler, x, y);
    tellProfile(profile, *self);
  });
}

GCGamepadProfiles& GCGamepadProfiles::of(GCController& controller) {
  if (const std::any* found = controller.associatedObject(&kProfilesKey))
    return *std::any_cast<const std::shared_ptr<GCGamepadProfiles>&>(*found);
  auto made = std::make_shared<GCGamepadProfiles>();
  controller.setAssociatedObject(&kProfilesKey, made);
  return *made;
}

void GCGamepadProfiles::pressPause() {
  mainQueue().async([handler = pause_] { callCurrent(handler); });
}

}  // namespace plat::gc
