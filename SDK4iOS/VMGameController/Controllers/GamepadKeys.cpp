#include "SDK4iOS/VMGameController/Controllers/GamepadKeys.h"

namespace {
// Up, down, left, right of each stick, by stick id.
constexpr std::int64_t kDirectionKeys[2][4] = {{16, 17, 18, 19}, {20, 21, 22, 23}};
enum Direction { kUp, kDown, kLeft, kRight };
}  // namespace

void GamepadKeys::make(std::span<const std::int64_t> keyIds, const std::shared_ptr<VMElementDelegate>& delegate) {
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

namespace {
// Every row of a report's table comes here: the key is used where it is kept
// rather than through a counted copy, and the rows of a table are set in
// one loop, not through the library's exported `set` once per row.
inline void setKeyValue(const std::array<std::shared_ptr<VMButton>, kVMKeyIdCount>& buttons, std::int64_t keyId,
                        std::int64_t value) {
  if (keyId < 0 || keyId >= kVMKeyIdCount) return;
  if (const auto& key = buttons[static_cast<std::size_t>(keyId)]) key->setCurrentValue(value);
}
}  // namespace

void GamepadKeys::setFromBits(std::span<const std::uint8_t> bytes, std::span<const KeyBit> table) {
  for (const auto& row : table) setKeyValue(buttons_, row.keyId, (bytes[row.byte] >> row.bit) & 1);
}

void GamepadKeys::set(std::int64_t keyId, std::int64_t value) { setKeyValue(buttons_, keyId, value); }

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
