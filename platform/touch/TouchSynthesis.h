#pragma once
// Touch synthesis of the kind UI-test tools carry: makes touches at window
// points, moves them and changes their phase with fresh timestamps from the
// virtual clock, and refills a touches event so that it looks like one the
// system built from the digitizer. Both the library (its synthesized fingers)
// and the simulated system (the player's fingers) build events this way.
#include <memory>
#include <vector>

#include "platform/touch/DigitizerEvent.h"
#include "platform/touch/Touch.h"
#include "platform/ui/Geometry.h"

namespace plat {

class Event;
class Window;

class TouchSynthesis {
 public:
  // A touch at a point of the window, phase began, stamped now. A null window
  // gives a touch that no window receives.
  static std::shared_ptr<Touch> touchAtPoint(const std::shared_ptr<Window>& window, Point point);
  // The same in a touch object that nobody holds any more (its finger has
  // ended): the object starts a new life as if just made.
  static void reuseTouchAtPoint(Touch& touch, const std::shared_ptr<Window>& window, Point point);
  // A touch at a screen point, as the system makes one for a finger: in the
  // front-most window that claims the point, at that window's point, or in
  // `fallback` when no window claims it.
  static std::shared_ptr<Touch> touchAtScreenPoint(Point screenPoint,
                                                   const std::shared_ptr<Window>& fallback = nullptr);
  // Moves the touch within its window and stamps it now.
  static void setLocationInWindow(Touch& touch, Point point);
  // Changes the phase and stamps the touch now.
  static void setPhaseAndUpdateTimestamp(Touch& touch, TouchPhase phase);

  // One finger per touch, in list order: index = position + 1, location in
  // screen points, touching while the touch has not ended.
  static DigitizerEvent digitizerEventForTouches(const std::vector<std::shared_ptr<Touch>>& touches);
  // Clears the event's touches, gives it the digitizer record of the list and
  // adds every touch of the list in list order.
  static void refillTouchesEvent(Event& event, const std::vector<std::shared_ptr<Touch>>& touches);
  // YES when the event is the refill of exactly these touches, unchanged and
  // not passed on since (Event::isAsRefilled), so that refilling it again
  // would rebuild the same record. Only for an event refilled right before
  // it was handed over: a touch changed since then would not be seen.
  static bool isRefilledWith(const Event& event, const std::vector<std::shared_ptr<Touch>>& touches);

  // Seconds of uptime on the virtual clock: every timestamp above.
  static double now();
};

}  // namespace plat
