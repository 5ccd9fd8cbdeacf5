#include "sim/devices/SimKeyboardMouse.h"

#include <algorithm>
#include <span>

#include "sim/devices/GattTables.h"
#include "sim/devices/ReportLayouts.h"

namespace sim {

using Data = plat::ble::Data;

namespace {

// The mouse record's own report, the same on the converter and the one-hand
// keyboard.
constexpr std::uint8_t kMouseRecord = 0xd6;
constexpr std::uint8_t kBrioKeyboard = 0xd7;
constexpr std::uint8_t kBrioCombined = 0x9b;
constexpr std::uint8_t kLark1Keys = 0x81;
constexpr std::uint8_t kLark1Combined = 0x9a;
constexpr std::uint8_t kQ1Buttons = 0xd4;
constexpr std::uint8_t kQ1Pad = 0xdf;
constexpr std::uint8_t kQ1Keyboard = 0xd5;
constexpr std::uint8_t kQ1Movement = 0xd3;
// A boot keyboard that holds more keys than its report has room for fills
// every slot with the rollover error.
constexpr std::uint8_t kRolloverError = 0x01;
// The air-mouse stick at rest.
constexpr std::uint8_t kStickCentre = 0x80;

using layouts::Bit;
using layouts::kFramedPayload;

template <class Row>
const Row* rowOf(std::span<const Row> table, std::int64_t keyId) {
  const auto it = std::find_if(table.begin(), table.end(), [&](const Row& row) { return row.keyId == keyId; });
  return it == table.end() ? nullptr : &*it;
}

bool inTable(std::span<const Bit> table, std::int64_t keyId) { return rowOf(table, keyId) != nullptr; }

void putLE(Data& out, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  out.push_back(static_cast<std::uint8_t>(bits & 0xff));
  out.push_back(static_cast<std::uint8_t>(bits >> 8));
}

}  // namespace

SimKeyboardMouse::SimKeyboardMouse(KeyboardMouseModel model, FramedDeviceDescription description, Presence presence)
    : SimFramedDevice(std::move(description), presence), model_(model) {}

FramedDeviceDescription SimKeyboardMouse::describe(KeyboardMouseModel model) {
  FramedDeviceDescription description;
  description.name = brandModel(model).advertisedName;
  description.bleDeviceType = brandModel(model).bleDeviceType;
  // The mouse with keypad's mouse side is active-high.
  if (model == KeyboardMouseModel::Q1) description.keyTable = {0x80, 0x00, 0x00};
  return description;
}

std::shared_ptr<SimKeyboardMouse> SimKeyboardMouse::make(KeyboardMouseModel model) {
  return std::make_shared<SimKeyboardMouse>(
      model, describe(model), brandModel(model).advertises() ? Presence::Advertising : Presence::SystemConnected);
}

bool SimKeyboardMouse::reportsKey(KeyboardMouseModel model, std::int64_t keyId) {
  if (!isVMKeyId(keyId)) return false;
  const bool button = inTable(layouts::kMouseButtons, keyId);
  if (model == KeyboardMouseModel::Brio)
    return button || rowOf<layouts::Usage>(layouts::kBootUsages, keyId) || inTable(layouts::kBootModifiers, keyId);
  if (model == KeyboardMouseModel::Lark1) return button || inTable(layouts::kLark1Keys, keyId);
  return inTable(layouts::kQ1MouseKeys, keyId) || inTable(layouts::kQ1PadKeys, keyId) ||
         inTable(layouts::kQ1KeyboardKeys, keyId);
}

bool SimKeyboardMouse::key(std::int64_t keyId, bool down) {
  if (!reportsKey(model_, keyId)) return false;
  if (model_ == KeyboardMouseModel::Brio) {
    const auto* usage = rowOf<layouts::Usage>(layouts::kBootUsages, keyId);
    const bool button = inTable(layouts::kMouseButtons, keyId);
    held_[static_cast<std::size_t>(keyId)] = down;
    if (usage) {
      std::erase(usages_, usage->usage);
      if (down) usages_.push_back(usage->usage);
    }
    return sendMouseAndKeys(0, 0, 0, !button);
  }
  if (model_ == KeyboardMouseModel::Lark1) {
    held_[static_cast<std::size_t>(keyId)] = down;
    return sendMouseAndKeys(0, 0, 0, inTable(layouts::kLark1Keys, keyId));
  }
  held_[static_cast<std::size_t>(keyId)] = down;
  return sendQ1Keys(keyId, 0);
}

bool SimKeyboardMouse::move(std::int16_t dx, std::int16_t dy) {
  if (model_ != KeyboardMouseModel::Q1) return sendMouseAndKeys(dx, dy, 0, false);
  Data payload;
  putLE(payload, dx);
  putLE(payload, dy);
  return sendFrame(kQ1Movement, payload);
}

bool SimKeyboardMouse::wheel(std::int64_t notches) {
  const auto byte = static_cast<std::uint8_t>(std::clamp<std::int64_t>(notches, -176, 79));
  if (model_ != KeyboardMouseModel::Q1) return sendMouseAndKeys(0, 0, byte, false);
  return sendQ1Keys(VMKeyMouseLeft, byte);
}

Data SimKeyboardMouse::mouseRecord(std::int16_t dx, std::int16_t dy, std::uint8_t wheel) const {
  Data record{0};
  setKeys(record, layouts::kMouseButtons, 0, true);
  putLE(record, dx);
  putLE(record, dy);
  record.push_back(wheel);
  return record;
}

Data SimKeyboardMouse::brioKeyboard() const {
  // The modifier byte, then six usage slots: every slot says rollover error
  // past six keys, else the held usages in order and zeros after them.
  Data keys(1 + layouts::kBootKeyboardUsages, 0);
  setKeys(keys, layouts::kBootModifiers, 0, true);
  if (usages_.size() > layouts::kBootKeyboardUsages)
    std::fill(keys.begin() + 1, keys.end(), kRolloverError);
  else
    std::copy(usages_.begin(), usages_.end(), keys.begin() + 1);
  return keys;
}

bool SimKeyboardMouse::sendMouseAndKeys(std::int16_t dx, std::int16_t dy, std::uint8_t wheel, bool keyboard) {
  const bool brio = model_ == KeyboardMouseModel::Brio;
  auto keys = brio ? brioKeyboard() : lark1Keys();
  if (combined_) {
    auto payload = mouseRecord(dx, dy, wheel);
    payload.insert(payload.end(), keys.begin(), keys.end());
    return sendFrame(brio ? kBrioCombined : kLark1Combined, payload);
  }
  if (!keyboard) return sendFrame(kMouseRecord, mouseRecord(dx, dy, wheel));
  if (!brio) return sendFrame(kLark1Keys, keys);
  keys.insert(keys.begin() + 1, 0x00);  // the boot report's reserved byte
  return sendFrame(kBrioKeyboard, keys);
}

Data SimKeyboardMouse::lark1Keys() const {
  Data keys(layouts::kLark1KeyBytes, 0);
  setKeys(keys, layouts::kLark1Keys, 0, true);
  return keys;
}

void SimKeyboardMouse::setKeys(Data& bytes, std::span<const Bit> keys, std::size_t first, bool level) const {
  for (const auto& row : keys) {
    const bool on = held_[static_cast<std::size_t>(row.keyId)] ? level : !level;
    auto& byte = bytes[row.byte - first];
    const auto mask = static_cast<std::uint8_t>(1u << row.bit);
    byte = static_cast<std::uint8_t>(on ? byte | mask : byte & ~mask);
  }
}

bool SimKeyboardMouse::sendQ1Keys(std::int64_t keyId, std::uint8_t wheel) {
  const auto& table = description().keyTable;
  // The key table's first bit is the mouse side's level for "pressed"; the
  // keyboard's keys read pressed at 0.
  const bool mouseLevel = !table.empty() && (table[0] & 0x80) != 0;
  if (inTable(layouts::kQ1MouseKeys, keyId)) {
    Data payload{wheel, 0x00, 0x00};
    setKeys(payload, layouts::kQ1MouseKeys, kFramedPayload, mouseLevel);
    return sendFrame(kQ1Buttons, payload);
  }
  if (inTable(layouts::kQ1PadKeys, keyId)) {
    Data payload{0x00, 0x00, kStickCentre, kStickCentre};
    setKeys(payload, layouts::kQ1PadKeys, kFramedPayload, mouseLevel);
    return sendFrame(kQ1Pad, payload);
  }
  Data payload{0x00, 0x00, 0x00, 0xff};
  setKeys(payload, layouts::kQ1KeyboardKeys, kFramedPayload, false);
  return sendFrame(kQ1Keyboard, payload);
}

}  // namespace sim
