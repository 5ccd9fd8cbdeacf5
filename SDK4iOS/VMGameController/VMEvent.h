#pragma once
// One controller event. The subclass fixes `eventType` when it is made;
// consumers test `eventType` first and then read the subclass's getters.
#include <cstdint>
#include <string>

#include "platform/runtime/Object.h"

class VMEvent : public plat::Object {
 public:
  // 0 key, 1 stick, 2 mouse move, 3 wheel, 4 touchpad point, 5 touchpad offset.
  std::int64_t eventType() const { return eventType_; }
  // The `uuid` of the controller model that produced the event; stamped by the model.
  const std::string& deviceId() const { return deviceId_; }
  void setDeviceId(std::string deviceId) { deviceId_ = std::move(deviceId); }

 protected:
  // Never made plainly: a subclass names itself and sets its type.
  explicit VMEvent(std::string_view className = "VMEvent");
  void setEventType(std::int64_t type) { eventType_ = type; }

 private:
  std::int64_t eventType_ = 0;
  std::string deviceId_;
};
