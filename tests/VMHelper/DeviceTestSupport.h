#pragma once
// Small actions for the tests of the virtual device and the event entry: one
// that writes every event it hears (and its release) into a shared log, and
// one that holds a finger on the screen while its key is down.
#include <memory>
#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMMouseEvent.h"
#include "SDK4iOS/VMGameController/Events/VMMouseWheelEvent.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadOffsetEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadPointEvent.h"
#include "VMHelper/ActionTestSupport.h"
#include "VMHelper/actions/VMAction.h"
#include "platform/foundation/Codes.h"
#include "platform/touch/Touch.h"

using EventLog = std::vector<std::string>;

inline std::string describeEvent(const VMEvent& event) {
  if (const auto* key = dynamic_cast<const VMKeyEvent*>(&event))
    return "key " + std::to_string(key->keyType()) + (key->pressed() ? " down" : " up");
  if (const auto* stick = dynamic_cast<const VMStickEvent*>(&event))
    return "stick " + std::to_string(stick->stickType());
  if (const auto* wheel = dynamic_cast<const VMMouseWheelEvent*>(&event))
    return "wheel " + std::to_string(plat::codeOf(wheel->scrolldirection()));
  if (dynamic_cast<const VMMouseEvent*>(&event)) return "mouse";
  if (dynamic_cast<const VMTouchpadPointEvent*>(&event)) return "pad point";
  if (dynamic_cast<const VMTouchpadOffsetEvent*>(&event)) return "pad offset";
  return "type " + std::to_string(plat::codeOf(event.eventType()));
}

class RecordingAction : public VMAction {
 public:
  RecordingAction(std::string tag, std::shared_ptr<EventLog> log, std::int64_t permissions = 1,
                  const char* className = "TestRecordingAction")
      : VMAction(className), tag_(std::move(tag)), log_(std::move(log)) {
    setPermissions(permissions);
  }
  void processEvent(const std::shared_ptr<VMEvent>& event) override {
    log_->push_back(tag_ + " " + describeEvent(*event));
  }
  void note(const std::string& what) { log_->push_back(tag_ + " " + what); }

 protected:
  void onReleseSelf() override { note("released"); }

 private:
  std::string tag_;
  std::shared_ptr<EventLog> log_;
};

// Touches the screen at one point while its key is held; a release lifts the
// finger, `releseSelf` cancels it.
class TouchingAction : public VMAction {
 public:
  explicit TouchingAction(plat::Point at) : VMAction("TestTouchingAction"), at_(at) {}
  void processEvent(const std::shared_ptr<VMEvent>& event) override {
    const auto* key = dynamic_cast<const VMKeyEvent*>(event.get());
    if (!key) return;
    if (key->pressed() && !touch_) {
      touch_ = touchPoint(at_, nullptr, plat::TouchPhase::Began);
    } else if (!key->pressed() && touch_) {
      touchPoint(at_, touch_, plat::TouchPhase::Ended);
      touch_ = nullptr;
    }
  }

 protected:
  void onReleseSelf() override {
    if (touch_) touchPoint(at_, touch_, plat::TouchPhase::Cancelled);
    touch_ = nullptr;
  }

 private:
  plat::Point at_;
  std::shared_ptr<plat::Touch> touch_;
};

template <class E>
std::shared_ptr<E> eventOf() {
  return std::make_shared<E>();
}

inline std::shared_ptr<VMStickEvent> stickEvent(std::int64_t stick) {
  auto e = std::make_shared<VMStickEvent>();
  e->setStickType(stick);
  e->setX(0.5f);
  return e;
}

// Directions as numbers, so that numbers outside the two directions can be sent.
inline std::shared_ptr<VMMouseWheelEvent> wheelEvent(std::int64_t direction) {
  auto e = std::make_shared<VMMouseWheelEvent>();
  e->setScrolldirection(plat::fromCode<VMScrollDirection>(direction));
  return e;
}
