#pragma once
// Recording fakes for the action tests: an order receiver that keeps every
// message, and events of the kinds the tests need.
#include <memory>
#include <vector>

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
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

// Any event type without the subclass that goes with it.
class OtherEvent : public VMEvent {
 public:
  explicit OtherEvent(std::int64_t type) : VMEvent("OtherEvent", plat::fromCode<VMEventType>(type)) {}
};
