#pragma once
// An event the application sends: a touches event, or one without touches
// (presses, motion, remote control). The application keeps one touches event
// for its whole life and refills it for every delivery, so the touches and the
// digitizer record it carries are only valid while it is being sent.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/touch/DigitizerEvent.h"

namespace plat {

class Touch;
class Window;

enum class EventType { Touches, Motion, RemoteControl, Presses };

class Event : public Object {
 public:
  explicit Event(EventType type);

  EventType type() const { return type_; }
  double timestamp() const { return timestamp_; }
  void setTimestamp(double t) {
    timestamp_ = t;
    asRefilled_ = false;
  }

  // The touches in the order they were added (the digitizer record's finger
  // order); empty for events without touches.
  const std::vector<std::shared_ptr<Touch>>& allTouches() const { return touches_; }
  std::vector<std::shared_ptr<Touch>> touchesForWindow(const Window* window) const;

  // The touches event's setters that touch synthesis uses.
  void clearTouches();
  void addTouch(std::shared_ptr<Touch> touch);
  const DigitizerEvent* hidEvent() const { return hid_ ? &*hid_ : nullptr; }
  void setHIDEvent(DigitizerEvent hid) {
    hid_ = std::move(hid);
    asRefilled_ = false;
  }
  // Sets the touches (null ones left out) and answers an empty digitizer
  // record to fill, both keeping their storage: the one touches event is
  // refilled for every delivery, which must not cost an allocation each time,
  // and a touch already in its place stays without a new reference.
  DigitizerEvent& refillTouches(const std::vector<std::shared_ptr<Touch>>& touches);
  // YES while the event holds exactly what the last refill put there and has
  // not been passed on since: a refill says so when it is done, every other
  // change above clears it, and so does whoever passes the event on.
  bool isAsRefilled() const { return asRefilled_; }
  void setAsRefilled(bool asRefilled) { asRefilled_ = asRefilled; }

 private:
  EventType type_;
  double timestamp_ = 0;
  std::vector<std::shared_ptr<Touch>> touches_;
  std::optional<DigitizerEvent> hid_;
  bool asRefilled_ = false;
};

}  // namespace plat
