#pragma once
// What the touchpad items write that no item property holds: the touchpad
// gamepad's own keys, which switch the pad between stick and pointer and
// click at the pointer.
#include <cstdint>

struct VMTouchpadKeys {
  static constexpr const char* kTouchID = "touchPad";
  static constexpr std::int64_t kModeSwitchKey = 14;
  static constexpr std::int64_t kMouseClickKey = 12;
};
