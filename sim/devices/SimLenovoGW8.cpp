#include "sim/devices/SimLenovoGW8.h"

#include <algorithm>

#include "SDK4iOS/VMGameController/Controllers/LenovoGW8.h"
#include "sim/devices/GattTables.h"

namespace sim {

SimLenovoGW8::SimLenovoGW8(std::string name, Presence presence)
    : SimPeripheral(std::move(name), gattForBleDeviceType(VMBLEDeviceType::Lenovo)) {
  setPresence(presence);
}

bool SimLenovoGW8::send() { return notify(gatt::kLenovoReceive, report()); }

bool SimLenovoGW8::key(std::int64_t keyId, bool down) {
  if (keyId == VMKeyL2 || keyId == VMKeyR2) return trigger(keyId, down ? kTriggerHeld : kTriggerReleased);
  const auto& bits = LenovoGW8::kKeyBits;
  if (std::none_of(std::begin(bits), std::end(bits), [&](const KeyBit& row) { return row.keyId == keyId; }))
    return false;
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
  Data bytes(LenovoGW8::kReportBytes, 0);
  for (const auto& row : LenovoGW8::kKeyBits)
    if (state_.keys[static_cast<std::size_t>(row.keyId)])
      bytes[LenovoGW8::kKeysFirst + row.byte] |= static_cast<std::uint8_t>(1 << row.bit);
  bytes[LenovoGW8::kTriggersFirst] = triggers_[0];
  bytes[LenovoGW8::kTriggersFirst + 1] = triggers_[1];
  // The pad's sticks share the first generation's scaling.
  bytes[LenovoGW8::kLeftStickX] = reports::firstGenerationAxis(state_.sticks[0][0]);
  bytes[LenovoGW8::kLeftStickY] = reports::firstGenerationAxis(state_.sticks[0][1]);
  bytes[LenovoGW8::kRightStickX] = reports::firstGenerationAxis(state_.sticks[1][0]);
  bytes[LenovoGW8::kRightStickY] = reports::firstGenerationAxis(state_.sticks[1][1]);
  return bytes;
}

}  // namespace sim
