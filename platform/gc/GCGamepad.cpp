#include "platform/gc/GCGamepad.h"

#include <any>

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

void GCControllerButtonInput::setValue(float value) {
  const bool pressed = value >= 0.5f;
  if (value == value_ && pressed == pressed_) return;
  value_ = value;
  pressed_ = pressed;
  mainQueue().async([handler = handler_, value, pressed] { callCurrent(handler, value, pressed); });
}

void GCControllerDirectionPad::setPosition(float x, float y) {
  if (x == x_ && y == y_) return;
  x_ = x;
  y_ = y;
  up_.setValue(y > 0 ? y : 0);
  down_.setValue(y < 0 ? -y : 0);
  right_.setValue(x > 0 ? x : 0);
  left_.setValue(x < 0 ? -x : 0);
  mainQueue().async([handler = handler_, x, y] { callCurrent(handler, x, y); });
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
