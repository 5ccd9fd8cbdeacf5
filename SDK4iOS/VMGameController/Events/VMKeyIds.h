#pragma once
// The key id and stick id spaces shared by the SDK, the layouts and the
// virtual device. A key id names one physical key across the whole library:
//
//   0-3      d-pad up, down, left, right
//   4-7      A, B, X, Y
//   8-10     L1, L2, L3          11-13  R1, R2, R3
//   14, 15   start, select
//   16-19    left-stick direction keys (up, down, left, right)
//   20-23    right-stick direction keys
//   24-64    keys of the brand's mouse with keypad
//   65-168   a full keyboard with numeric keypad (168 keypad Enter)
//   169      the GW8's function key
//   170, 171 home, back of the touch pad gamepad
//   172-176  extra mouse buttons 1 to 5
//
// Tables indexed by key id need 177 entries; "-1" in a layout means no key.
#include <cstdint>

enum VMKeyId : std::int64_t {
  VMKeyDpadUp = 0,
  VMKeyDpadDown = 1,
  VMKeyDpadLeft = 2,
  VMKeyDpadRight = 3,
  VMKeyA = 4,
  VMKeyB = 5,
  VMKeyX = 6,
  VMKeyY = 7,
  VMKeyL1 = 8,
  VMKeyL2 = 9,
  VMKeyL3 = 10,
  VMKeyR1 = 11,
  VMKeyR2 = 12,
  VMKeyR3 = 13,
  VMKeyStart = 14,
  VMKeySelect = 15,
  VMKeyLeftStickUp = 16,
  VMKeyRightStickUp = 20,
  VMKeyMouseKeypadFirst = 24,
  VMKeyMouseLeft = 25,
  VMKeyMouseRight = 26,
  VMKeyMouseMiddle = 27,
  VMKeyKeyboardFirst = 65,
  VMKeyKeypadEnter = 168,
  VMKeyGW8Function = 169,
  VMKeyHome = 170,
  VMKeyBack = 171,
  VMKeyExtraMouseFirst = 172,
};

inline constexpr std::int64_t kVMKeyIdCount = 177;

// Stick ids: 0 left, 1 right, 2 the air-mouse stick of the mouse with keypad.
enum VMStickId : std::int64_t {
  VMStickLeft = 0,
  VMStickRight = 1,
  VMStickAirMouse = 2,
};
inline constexpr std::int64_t kVMStickIdCount = 3;
// The left and right sticks, the ids below the air-mouse stick's. The virtual
// device keeps a slot for each of them; the air-mouse stick has none.
inline constexpr std::int64_t kVMGamepadStickCount = 2;

constexpr bool isVMKeyId(std::int64_t id) { return id >= 0 && id < kVMKeyIdCount; }
constexpr bool isVMStickId(std::int64_t id) { return id >= 0 && id < kVMStickIdCount; }

// The stick-direction keys: up, down, left and right of the left stick
// (16-19) and of the right stick (20-23); the air-mouse stick's are keys of
// the mouse with keypad (41-44), which its reports carry. The
// first-generation pads carry 16-23 in their reports too; the later models
// derive them from their stick events, each from the sticks its class names
// (`derivesDirectionKeys`), so that a stick pushed far enough presses them.
enum VMStickDirection : std::int64_t {
  VMStickDirectionUp = 0,
  VMStickDirectionDown = 1,
  VMStickDirectionLeft = 2,
  VMStickDirectionRight = 3,
};
inline constexpr std::int64_t kVMStickDirectionCount = 4;
// The key of `direction` of stick `stickId`; -1 for a stick without direction keys.
constexpr std::int64_t vmStickDirectionKey(std::int64_t stickId, VMStickDirection direction) {
  if (stickId != VMStickLeft && stickId != VMStickRight) return -1;
  const std::int64_t up = stickId == VMStickLeft ? VMKeyLeftStickUp : VMKeyRightStickUp;
  return up + static_cast<std::int64_t>(direction);
}
// The stick whose direction key `keyId` is, and which direction; stick -1
// for any other key.
struct VMStickDirectionOfKey {
  std::int64_t stickId = -1;
  VMStickDirection direction = VMStickDirectionUp;
};
constexpr VMStickDirectionOfKey vmStickDirectionOfKey(std::int64_t keyId) {
  for (const std::int64_t stickId : {VMStickLeft, VMStickRight}) {
    const std::int64_t first = vmStickDirectionKey(stickId, VMStickDirectionUp);
    if (keyId >= first && keyId < first + kVMStickDirectionCount)
      return {stickId, static_cast<VMStickDirection>(keyId - first)};
  }
  return {};
}
static_assert(vmStickDirectionKey(VMStickRight, VMStickDirectionLeft) == 22);
static_assert(vmStickDirectionOfKey(19).stickId == VMStickLeft &&
              vmStickDirectionOfKey(19).direction == VMStickDirectionRight);
static_assert(vmStickDirectionOfKey(24).stickId == -1 && vmStickDirectionOfKey(15).stickId == -1);
