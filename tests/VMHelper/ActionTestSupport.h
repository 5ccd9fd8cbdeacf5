#pragma once
// Recording fakes for the action tests: an order receiver that keeps every
// message, and events of the kinds the tests need.
#include <memory>
#include <vector>

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "VMHelper/actions/VMAction.h"
#include "platform/foundation/Codes.h"

class RecordingDelegate : public VMActionDelegate {
 public:
  plat::Id onActionNotification(const plat::Json& message) override {
    messages.push_back(message);
    return {};
  }
  std::vector<plat::Json> messages;
};

inline std::shared_ptr<VMKeyEvent> keyEvent(std::int64_t key, bool pressed) {
  auto event = std::make_shared<VMKeyEvent>();
  event->setKeyType(key);
  event->setPressed(pressed);
  return event;
}

// The right stick (stick 1) pushed to (x, y), as a pad reports it.
inline std::shared_ptr<VMStickEvent> rightStickEvent(float x, float y) {
  auto event = std::make_shared<VMStickEvent>();
  event->setStickType(1);
  event->setX(x);
  event->setY(y);
  event->setIsCenter(x == 0 && y == 0);
  return event;
}

// Any event type without the subclass that goes with it; also a number that
// names no event type.
class OtherEvent : public VMEvent {
 public:
  explicit OtherEvent(VMEventType type) : VMEvent("OtherEvent", type) {}
  explicit OtherEvent(std::int64_t number) : OtherEvent(plat::fromCode<VMEventType>(number)) {}
};
