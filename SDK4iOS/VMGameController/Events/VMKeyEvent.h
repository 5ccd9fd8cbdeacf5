#pragma once
#include <cstdint>
#include <string_view>

#include "SDK4iOS/VMGameController/Events/VMEvent.h"

// A key went down (pressed YES) or up (pressed NO); keyType is its key id.
class VMKeyEvent : public VMEvent {
 public:
  static constexpr VMEventClass kEventClass = VMEventClass::Key;

  VMKeyEvent();
  // What a new event is, in place: the same object serves a key's next change
  // once nobody holds it.
  void makeAfresh() {
    makeEventAfresh(kClassName, VMEventType::Key, kEventClass);
    pressed_ = false;
    keyType_ = 0;
  }

  bool pressed() const { return pressed_; }
  void setPressed(bool pressed) { pressed_ = pressed; }
  std::int64_t keyType() const { return keyType_; }
  void setKeyType(std::int64_t keyType) { keyType_ = keyType; }

 private:
  static constexpr std::string_view kClassName = "VMKeyEvent";
  bool pressed_ = false;
  std::int64_t keyType_ = 0;
};
