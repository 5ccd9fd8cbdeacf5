#pragma once
#include "SDK4iOS/VMGameController/Events/VMEvent.h"

// A key went down (pressed YES) or up (pressed NO); keyType is its key id.
class VMKeyEvent : public VMEvent {
 public:
  static constexpr VMEventClass kEventClass = VMEventClass::Key;

  VMKeyEvent();

  bool pressed() const { return pressed_; }
  void setPressed(bool pressed) { pressed_ = pressed; }
  std::int64_t keyType() const { return keyType_; }
  void setKeyType(std::int64_t keyType) { keyType_ = keyType; }

 private:
  bool pressed_ = false;
  std::int64_t keyType_ = 0;
};
