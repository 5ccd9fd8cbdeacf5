#include "sim/devices/GamepadReports.h"

#include <algorithm>
#include <cmath>

#include "SDK4iOS/VMGameController/Controllers/VelmoraDusk.h"

namespace sim::reports {

namespace {
// Frame bytes 0..2 are the mark, the length and the command.
constexpr std::size_t kPayloadFirst = 3;

bool held(const GamepadState& state, std::int64_t keyId) {
  return keyId >= 0 && keyId < kVMKeyIdCount && state.keys[static_cast<std::size_t>(keyId)];
}

void setBit(Data& bytes, std::size_t byte, int bit, bool on) {
  if (byte >= bytes.size()) return;
  const auto mask = static_cast<std::uint8_t>(1u << bit);
  bytes[byte] = static_cast<std::uint8_t>(on ? bytes[byte] | mask : bytes[byte] & ~mask);
}

long scaled(float value, float steps, long low, long high) {
  if (!std::isfinite(value)) return 0;
  return std::clamp(std::lround(value * steps), low, high);
}

void putSigned16(Data& bytes, float value) {
  const auto n = static_cast<std::uint16_t>(static_cast<std::int16_t>(scaled(value, 128.0f, -32768, 32767)));
  bytes.push_back(static_cast<std::uint8_t>(n & 0xff));
  bytes.push_back(static_cast<std::uint8_t>(n >> 8));
}

std::uint8_t signed8(float value, float steps) {
  return static_cast<std::uint8_t>(static_cast<std::int8_t>(scaled(value, steps, -128, 127)));
}

// The direction bits the first-generation pad derives itself.
bool pushed(const GamepadState& state, std::int64_t keyId) {
  if (keyId < 16 || keyId > 23) return false;
  const auto& stick = state.sticks[keyId < 20 ? 0 : 1];
  switch ((keyId - 16) % 4) {
    case 0:
      return stick[1] < -kFirstGenerationDirection;
    case 1:
      return stick[1] > kFirstGenerationDirection;
    case 2:
      return stick[0] < -kFirstGenerationDirection;
    default:
      return stick[0] > kFirstGenerationDirection;
  }
}
}  // namespace

std::uint8_t firstGenerationAxis(float value) {
  const float steps = value >= 0 ? 127.0f : 128.0f;
  return static_cast<std::uint8_t>(128 + scaled(value, steps, -128, 127));
}

Data firstGenerationKeys(const GamepadState& state, const VelmoraW5::KeyBitOrder& order, const Data& keyTable) {
  Data payload = {firstGenerationAxis(state.sticks[0][0]),
                  firstGenerationAxis(state.sticks[0][1]),
                  firstGenerationAxis(state.sticks[1][0]),
                  firstGenerationAxis(state.sticks[1][1]),
                  0,
                  0,
                  0};
  for (std::size_t p = 0; p < order.size(); ++p) {
    if (order[p] < 0) continue;
    const std::size_t byte = p / 8;
    const int bit = 7 - static_cast<int>(p % 8);
    const bool activeHigh = byte < keyTable.size() ? ((keyTable[byte] >> bit) & 1) != 0 : true;
    const bool down = held(state, order[p]) || pushed(state, order[p]);
    setBit(payload, 4 + byte, bit, down == activeHigh);
  }
  return payload;
}

Data tiKeys(const GamepadState& state, std::span<const KeyBit> bits) {
  Data payload(7, 0);
  for (const auto& row : bits) setBit(payload, row.byte - kPayloadFirst, row.bit, held(state, row.keyId));
  return payload;
}

Data tiSticks(const GamepadState& state, bool rightYUpward) {
  Data payload;
  putSigned16(payload, state.sticks[0][0]);
  putSigned16(payload, state.sticks[0][1]);
  putSigned16(payload, state.sticks[1][0]);
  putSigned16(payload, rightYUpward ? -state.sticks[1][1] : state.sticks[1][1]);
  return payload;
}

Data newBle2Pad(const GamepadState& state, std::span<const KeyBit> bits) {
  Data report = {signed8(state.sticks[0][0], 128.0f), signed8(state.sticks[0][1], 128.0f), 0, 0};
  for (const auto& row : bits) setBit(report, row.byte, row.bit, held(state, row.keyId));
  return report;
}

Data touchPadPoint(bool touching, float x, float y) {
  if (!touching) return {0, 0, 0, 0, 0};
  const auto raw = [](float v, int start, int extent) {
    return start + static_cast<int>(scaled((v + 1.0f) / 2.0f, static_cast<float>(extent), 0, extent));
  };
  const int rawX = raw(x, VelmoraDusk::kPadLeft, VelmoraDusk::kPadWidth);
  const int rawY = raw(y, VelmoraDusk::kPadTop, VelmoraDusk::kPadHeight);
  // Byte 3 is not read; the high nibbles of both coordinates share byte 6.
  return {0, static_cast<std::uint8_t>(rawX & 0xff), static_cast<std::uint8_t>(rawY & 0xff),
          static_cast<std::uint8_t>((rawY >> 8) << 4 | (rawX >> 8)), 0};
}

Data touchPadOffset(float dx, float dy, std::uint8_t wheel) {
  return {0, signed8(dx, 1.0f), signed8(dy, 1.0f), 0, wheel};
}

}  // namespace sim::reports
