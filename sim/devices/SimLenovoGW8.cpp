#include "sim/devices/SimLenovoGW8.h"

#include <algorithm>

#include "sim/devices/GattTables.h"
#include "sim/devices/ReportLayouts.h"

namespace sim {

SimLenovoGW8::SimLenovoGW8(std::string name, Presence presence)
    : SimPeripheral(std::move(name), gattForBleDeviceType(VMBLEDeviceType::Lenovo)) {
  setPresence(presence);
}

bool SimLenovoGW8::send() { return notify(gatt::kLenovoReceive, report()); }

bool SimLenovoGW8::reportsKey(std::int64_t keyId) {
  const auto& keys = layouts::kGW8Keys;
  return keyId == VMKeyL2 || keyId == VMKeyR2 ||
         std::any_of(std::begin(keys), std::end(keys), [&](const layouts::Bit& row) { return row.keyId == keyId; });
}

bool SimLenovoGW8::key(std::int64_t keyId, bool down) {
  if (keyId == VMKeyL2 || keyId == VMKeyR2) return trigger(keyId, down ? kTriggerHeld : kTriggerReleased);
  if (!reportsKey(keyId)) return false;
  state_.keys[static_cast<std::size_t>(keyId)] = down;
  return send();
}

bool SimLenovoGW8::trigger(std::int64_t keyId, std::uint8_t value) {
  if (keyId != VMKeyL2 && keyId != VMKeyR2) return false;
  triggers_[keyId == VMKeyL2 ? 0 : 1] = value;
  return send();
}

bool SimLenovoGW8::stick(std::int64_t stickId, float x, float y) {
  if (stickId != VMStickLeft && stickId != VMStickRight) return false;
  state_.sticks[static_cast<std::size_t>(stickId)] = {x, y};
  return send();
}

plat::ble::Data SimLenovoGW8::report() const {
  Data bytes(layouts::kGW8ReportBytes, 0);
  for (const auto& row : layouts::kGW8Keys)
    if (state_.keys[static_cast<std::size_t>(row.keyId)]) bytes[row.byte] |= static_cast<std::uint8_t>(1 << row.bit);
  bytes[layouts::kGW8Triggers] = triggers_[0];
  bytes[layouts::kGW8Triggers + 1] = triggers_[1];
  // The pad's sticks share the first generation's scaling: left X, Y, right
  // X, Y.
  const float axes[] = {state_.sticks[0][0], state_.sticks[0][1], state_.sticks[1][0], state_.sticks[1][1]};
  for (std::size_t i = 0; i < std::size(axes); ++i)
    bytes[layouts::kGW8Sticks[i]] = reports::firstGenerationAxis(axes[i]);
  return bytes;
}

}  // namespace sim
