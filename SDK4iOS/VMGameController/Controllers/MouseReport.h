#pragma once
// The mouse record the brand's keyboard/mouse devices share (the converter
// and the one-hand keyboard): a buttons byte, X and Y as signed 16 bits low
// byte first, and a wheel byte. The caller has checked the report's length.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "SDK4iOS/VMGameController/Controllers/GamepadKeys.h"
#include "SDK4iOS/VMGameController/Elements/VMWheel.h"
#include "SDK4iOS/VMGameController/Events/VMMouseEvent.h"
#include "platform/ble/Gatt.h"

namespace MouseReport {

// One bit of the buttons byte.
struct ButtonBit {
  std::uint8_t bit;  // 7 is the most significant
  std::int64_t keyId;
};
// Bit 0 left, 1 right, 2 middle, 3-7 the extra buttons 1 to 5; applied in
// this order.
inline constexpr ButtonBit kButtons[] = {{0, 25}, {1, 26}, {2, 27}, {3, 172}, {4, 173}, {5, 174}, {6, 175}, {7, 176}};
inline constexpr std::size_t kRecordBytes = 6;

// A wheel byte as a signed notch count. The devices never send more than 79
// notches up in one report, so their firmware splits the byte at 80, not at
// 128: 80-255 are the downward counts -176 to -1.
std::int64_t wheelNotches(std::uint8_t value);

// The movement of the signed 16-bit X and Y (low byte first) from byte
// `first`, or null when both are 0: a report without movement moves nothing.
std::shared_ptr<VMMouseEvent> movementAt(std::span<const std::uint8_t> bytes, std::size_t first);

// Applies the record at `first`: the buttons at once, the wheel's notches
// queued (so they reach the delegate after everything else of the report).
// The movement is returned for the model to send.
std::shared_ptr<VMMouseEvent> apply(std::span<const std::uint8_t> bytes, std::size_t first, const GamepadKeys& buttons,
                                    VMWheel& wheel);

}  // namespace MouseReport
