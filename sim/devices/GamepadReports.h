#pragma once
// The reports the simulated gamepads send, written from what the player
// holds. Each model's layout is the pad's own (ReportLayouts), not its
// decoder's: a round trip checks the decoder against it.
#include <array>
#include <cstdint>
#include <span>

#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"
#include "platform/ble/Gatt.h"
#include "sim/devices/ReportLayouts.h"

namespace sim {

// What the player holds: keys by key id, the left and right stick (x to the
// right, y downward, -1..1).
struct GamepadState {
  std::array<bool, kVMKeyIdCount> keys{};
  std::array<std::array<float, 2>, 2> sticks{};
};

namespace reports {

using Data = plat::ble::Data;

// The first-generation pads set a stick-direction bit while the stick is
// pushed beyond this on that axis (the simulated pad's own choice; the model
// only reads the bits).
inline constexpr float kFirstGenerationDirection = 0.5f;

// Payload of a first-generation key report (d1): the four stick bytes
// around 128, then the key bits of the layout, each at the level the pad's
// key table (the payload of its db answer) gives for "pressed".
Data firstGenerationKeys(const GamepadState& state, std::span<const layouts::Bit> keys, const Data& keyTable);
// A stick value as the first generation's byte: 127 steps above the centre
// 128, 128 below.
std::uint8_t firstGenerationAxis(float value);

// Payload of a TI-generation key report (81): four key bytes and three
// spare ones, as the pads send them.
Data tiKeys(const GamepadState& state, std::span<const layouts::Bit> keys);
// Payload of a TI-generation stick report (82): left X, left Y, right X,
// right Y as signed 16-bit little-endian, 128 to full deflection. With
// `rightYUpward` the right Y counts upward, as the NVex2 sends it.
Data tiSticks(const GamepadState& state, bool rightYUpward);
// The raw pad report of the new BLE 2 pads: left X and Y as signed bytes
// (128 to full deflection), then the key byte and a spare one.
Data newBle2Pad(const GamepadState& state, std::span<const layouts::Bit> keys);
// Payload of a touch-pad point report (bf): the point in -1..1 over the
// pad's sensing area, or none for a lifted finger (all coordinate bytes 0).
Data touchPadPoint(bool touching, float x, float y);
// Payload of a touch-pad movement report (bd): signed byte offsets and the
// wheel value.
Data touchPadOffset(float dx, float dy, std::uint8_t wheel);

}  // namespace reports
}  // namespace sim
