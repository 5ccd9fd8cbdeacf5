#include "platform/touch/TouchSynthesis.h"

#include "platform/foundation/World.h"
#include "platform/ui/Application.h"
#include "platform/ui/Event.h"
#include "platform/ui/Window.h"

namespace plat {

double TouchSynthesis::now() { return World::current().clock().uptime(); }

std::shared_ptr<Touch> TouchSynthesis::touchAtPoint(const std::shared_ptr<Window>& window, Point point) {
  auto touch = std::make_shared<Touch>();
  reuseTouchAtPoint(*touch, window, point);
  return touch;
}

void TouchSynthesis::reuseTouchAtPoint(Touch& touch, const std::shared_ptr<Window>& window, Point point) {
  touch.makeAfresh();
  touch.setWindow(window);
  touch.setLocationInWindow(point);
  touch.setLocationInWindow(point);  // no previous location yet: both the same
  touch.setPhase(TouchPhase::Began);
  touch.setTapCount(1);
  touch.setTimestamp(now());
}

std::shared_ptr<Touch> TouchSynthesis::touchAtScreenPoint(Point screenPoint, const std::shared_ptr<Window>& fallback) {
  auto window = Application::sharedApplication()->windowForTouchAtPoint(screenPoint);
  if (!window) window = fallback;
  return touchAtPoint(window, window ? window->convertPointFromScreen(screenPoint) : screenPoint);
}

void TouchSynthesis::setLocationInWindow(Touch& touch, Point point) {
  touch.setLocationInWindow(point);
  touch.setTimestamp(now());
}

void TouchSynthesis::setPhaseAndUpdateTimestamp(Touch& touch, TouchPhase phase) {
  touch.setPhase(phase);
  touch.setTimestamp(now());
}

namespace {
void fillDigitizerEvent(DigitizerEvent& hid, const std::vector<std::shared_ptr<Touch>>& touches, double now) {
  hid.timestamp = now;
  int index = 0;
  for (const auto& touch : touches) {
    ++index;
    Point p = touch->locationInWindow();
    if (const Window* window = touch->windowIfAlive()) {
      p.x += window->frame().origin.x;
      p.y += window->frame().origin.y;
    }
    // Only an ended touch is reported as lifted; a cancelled one still counts
    // as touching in the record that carries its cancellation.
    hid.fingers.push_back(DigitizerFinger{index, p, touch->phase() != TouchPhase::Ended});
  }
}
}  // namespace

DigitizerEvent TouchSynthesis::digitizerEventForTouches(const std::vector<std::shared_ptr<Touch>>& touches) {
  DigitizerEvent hid;
  fillDigitizerEvent(hid, touches, now());
  return hid;
}

void TouchSynthesis::refillTouchesEvent(Event& event, const std::vector<std::shared_ptr<Touch>>& touches) {
  // One reading for both stamps: the clock stands still meanwhile.
  const double stamp = now();
  fillDigitizerEvent(event.refillTouches(touches), touches, stamp);
  event.setTimestamp(stamp);
  event.setAsRefilled(true);
}

bool TouchSynthesis::isRefilledWith(const Event& event, const std::vector<std::shared_ptr<Touch>>& touches) {
  return event.isAsRefilled() && event.allTouches() == touches;
}

}  // namespace plat
