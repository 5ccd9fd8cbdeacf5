#pragma once
#include <cstdint>

#include "SDK4iOS/VMGameController/VMEvent.h"

// A key was pressed or released (eventType 0).
class VMKeyEvent : public VMEvent {
 public:
  VMKeyEvent();

  bool pressed() const { return pressed_; }
  void setPressed(bool pressed) { pressed_ = pressed; }
  // The key id, 0..176.
  std::int64_t keyType() const { return keyType_; }
  void setKeyType(std::int64_t keyType) { keyType_ = keyType; }

 private:
  bool pressed_ = false;
  std::int64_t keyType_ = 0;
};
