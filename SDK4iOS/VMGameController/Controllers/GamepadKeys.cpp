#include "SDK4iOS/VMGameController/Controllers/GamepadKeys.h"

namespace {
// Up, down, left, right of each stick, by stick id.
constexpr std::int64_t kDirectionKeys[2][4] = {{16, 17, 18, 19}, {20, 21, 22, 23}};
enum Direction { kUp, kDown, kLeft, kRight };
}  // namespace

void GamepadKeys::make(std::span<const std::int64_t> keyIds, const std::shared_ptr<VMElementDelegate>& delegate) {
  readTables_.clear();  // their rows name the keys replaced here
  for (const auto id : keyIds) {
    if (id < 0 || id >= kVMKeyIdCount) continue;
    auto key = std::make_shared<VMButton>();
    key->setType(id);
    key->setDelegate(delegate);
    buttons_[static_cast<std::size_t>(id)] = std::move(key);
  }
}

std::shared_ptr<VMButton> GamepadKeys::button(std::int64_t keyId) const {
  if (keyId < 0 || keyId >= kVMKeyIdCount) return nullptr;
  return buttons_[static_cast<std::size_t>(keyId)];
}

void GamepadKeys::setActiveHigh(std::span<const KeyBit> table) {
  for (const auto& row : table)
    if (auto key = button(row.keyId)) key->setDefaultValue(1);
}

const std::vector<GamepadKeys::KeyRow>& GamepadKeys::rowsOf(std::span<const KeyBit> table) {
  for (const auto& read : readTables_)
    if (read.table == table.data() && read.size == table.size()) return read.rows;
  ReadTable read{table.data(), table.size(), {}};
  for (const auto& row : table)
    if (auto* key = button(row.keyId).get())
      read.rows.push_back({row.byte, static_cast<std::uint8_t>(1u << row.bit), key});
  return readTables_.emplace_back(std::move(read)).rows;
}

void GamepadKeys::setFromBits(std::span<const std::uint8_t> bytes, std::span<const KeyBit> table) {
  for (const auto& row : rowsOf(table)) row.key->setCurrentValue((bytes[row.byte] & row.mask) != 0 ? 1 : 0);
}

void GamepadKeys::set(std::int64_t keyId, std::int64_t value) {
  if (keyId < 0 || keyId >= kVMKeyIdCount) return;
  if (const auto& key = buttons_[static_cast<std::size_t>(keyId)]) key->setCurrentValue(value);
}

void GamepadKeys::followStick(std::int64_t stickId, float x, float y) {
  if (stickId != 0 && stickId != 1) return;
  const auto& keys = kDirectionKeys[stickId];
  // The new key before its opposite: a flick from one side to the other
  // never looks like a stick at rest in between.
  if (x > kDirectionThreshold) {
    set(keys[kRight], 1);
    set(keys[kLeft], 0);
  } else if (x < -kDirectionThreshold) {
    set(keys[kLeft], 1);
    set(keys[kRight], 0);
  } else {
    set(keys[kRight], 0);
    set(keys[kLeft], 0);
  }
  if (y > kDirectionThreshold) {
    set(keys[kDown], 1);
    set(keys[kUp], 0);
  } else if (y < -kDirectionThreshold) {
    set(keys[kUp], 1);
    set(keys[kDown], 0);
  } else {
    set(keys[kDown], 0);
    set(keys[kUp], 0);
  }
}
