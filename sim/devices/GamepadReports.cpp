#include "sim/devices/GamepadReports.h"

#include <algorithm>
#include <cmath>

namespace sim::reports {

namespace {
using layouts::kFramedPayload;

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

Data firstGenerationKeys(const GamepadState& state, std::span<const layouts::Bit> keys, const Data& keyTable) {
  Data payload = {firstGenerationAxis(state.sticks[0][0]),
                  firstGenerationAxis(state.sticks[0][1]),
                  firstGenerationAxis(state.sticks[1][0]),
                  firstGenerationAxis(state.sticks[1][1]),
                  0,
                  0,
                  0};
  for (const auto& row : keys) {
    // The key table holds each key's level at the same bit as the report.
    const std::size_t table = row.byte - layouts::kFirstGenerationKeysFirst;
    const bool activeHigh = table < keyTable.size() ? ((keyTable[table] >> row.bit) & 1) != 0 : true;
    const bool down = held(state, row.keyId) || pushed(state, row.keyId);
    setBit(payload, row.byte - kFramedPayload, row.bit, down == activeHigh);
  }
  return payload;
}

Data tiKeys(const GamepadState& state, std::span<const layouts::Bit> keys) {
  Data payload(layouts::kTiKeyPayloadBytes, 0);
  for (const auto& row : keys) setBit(payload, row.byte - kFramedPayload, row.bit, held(state, row.keyId));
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

Data newBle2Pad(const GamepadState& state, std::span<const layouts::Bit> keys) {
  Data report(layouts::kNewBle2ReportBytes, 0);
  report[0] = signed8(state.sticks[0][0], 128.0f);
  report[1] = signed8(state.sticks[0][1], 128.0f);
  for (const auto& row : keys) setBit(report, row.byte, row.bit, held(state, row.keyId));
  return report;
}

Data touchPadPoint(bool touching, float x, float y) {
  if (!touching) return Data(layouts::kTouchPadPayloadBytes, 0);
  const auto raw = [](float v, int start, int extent) {
    return start + static_cast<int>(scaled((v + 1.0f) / 2.0f, static_cast<float>(extent), 0, extent));
  };
  const int rawX = raw(x, layouts::kTouchPadLeft, layouts::kTouchPadWidth);
  const int rawY = raw(y, layouts::kTouchPadTop, layouts::kTouchPadHeight);
  // Byte 3 is not read; the high nibbles of both coordinates share byte 6.
  return {0, static_cast<std::uint8_t>(rawX & 0xff), static_cast<std::uint8_t>(rawY & 0xff),
          static_cast<std::uint8_t>((rawY >> 8) << 4 | (rawX >> 8)), 0};
}

Data touchPadOffset(float dx, float dy, std::uint8_t wheel) {
  return {0, signed8(dx, 1.0f), signed8(dy, 1.0f), 0, wheel};
}

}  // namespace sim::reports
