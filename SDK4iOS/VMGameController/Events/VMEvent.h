#pragma once
// One controller event, the vocabulary every controller speaks to the rest of
// the library. Consumers test eventType() and then read the subclass:
//
//   0 VMKeyEvent            a key pressed or released
//   1 VMStickEvent          a stick moved (x right, y down, within the unit circle)
//   2 VMMouseEvent          mouse movement in device counts
//   3 VMMouseWheelEvent     one wheel notch
//   4 VMTouchpadPointEvent  a touch pad contact: down, moved, up
//   5 VMTouchpadOffsetEvent touch pad movement
//
// An event is created for one change, stamped with the producing controller's
// uuid (deviceId) by its model and never changed afterwards.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/Object.h"

// The numbers are the eventType values of the table above.
enum class VMEventType : std::int64_t {
  Key = 0,
  Stick = 1,
  Mouse = 2,
  MouseWheel = 3,
  TouchpadPoint = 4,
  TouchpadOffset = 5,
};

// The SDK's own event classes, as made; every other class is Other.
enum class VMEventClass : std::uint8_t { Other, Key, Stick, Mouse, MouseWheel, TouchpadPoint, TouchpadOffset };

class VMEvent : public plat::Object {
 public:
  // Only subclasses are ever made; a plain event has eventType 0.
  VMEvent() : VMEvent("VMEvent", VMEventType::Key) {}

  VMEventType eventType() const { return eventType_; }
  void setEventType(VMEventType eventType) { eventType_ = eventType; }
  const std::string& deviceId() const { return deviceId_; }
  // Assigned in place: an event made afresh for its next change keeps the room.
  void setDeviceId(const std::string& deviceId) { deviceId_ = deviceId; }
  // Whether what the controller `holder` pressed goes with the controller
  // `leaving` as it disconnects: events without a deviceId have no known
  // holder, and a disconnection without one is any controller's.
  static bool pressGoesWith(const std::string& holder, const std::string& leaving) {
    return leaving.empty() || holder.empty() || holder == leaving;
  }

  // This event as the SDK class T (one of the six above) when it is one, or
  // derives from one, else null: what dynamic_cast answers, at the cost of
  // one comparison on the road every key takes. eventType() alone does not
  // tell, since any event may carry any type.
  template <class T>
  const T* as() const {
    return eventClass_ == T::kEventClass ? static_cast<const T*>(this) : nullptr;
  }

 protected:
  VMEvent(std::string_view className, VMEventType eventType, VMEventClass eventClass = VMEventClass::Other)
      : plat::Object(className), eventType_(eventType), eventClass_(eventClass) {}
  // Back to what the constructor above makes, in place.
  void makeEventAfresh(std::string_view className, VMEventType eventType, VMEventClass eventClass) {
    makeObjectAfresh(className);
    eventType_ = eventType;
    eventClass_ = eventClass;
    deviceId_.clear();
  }

 private:
  VMEventType eventType_;
  VMEventClass eventClass_;
  std::string deviceId_;
};
