#include "SDK4iOS/VMGameController/Controllers/GamepadKeys.h"

#include <algorithm>
#include <bit>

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

GamepadKeys::ReadTable& GamepadKeys::addReadTable(std::span<const KeyBit> table) {
  ReadTable read;
  read.table = table.data();
  read.size = table.size();
  read.lastBytes.assign(bytesReadBy(table), 0);
  read.readBits.assign(read.lastBytes.size(), 0);
  for (const auto& row : table) {
    auto* key = button(row.keyId).get();
    if (!key) continue;
    const auto mask = static_cast<std::uint8_t>(1u << row.bit);
    const bool named = std::any_of(read.rows.begin(), read.rows.end(), [&](const KeyRow& r) { return r.key == key; });
    if (named || (read.readBits[row.byte] & mask)) read.oneRowEach = false;
    read.readBits[row.byte] |= mask;
    read.rows.push_back({row.byte, mask, key});
  }
  while (read.firstReadByte < read.readBits.size() && !read.readBits[read.firstReadByte]) ++read.firstReadByte;
  // After the rows are all in: the list no longer moves.
  read.rowOfBit.assign(read.lastBytes.size(), {});
  for (const auto& row : read.rows) read.rowOfBit[row.byte][std::countr_zero(row.mask)] = &row;
  return readTables_.emplace_back(std::move(read));
}

void GamepadKeys::setFromBits(std::span<const std::uint8_t> bytes, std::span<const KeyBit> table) {
  ReadTable& read = readTableOf(table);
  const std::uint64_t before = VMButton::valueChanges();
  std::uint64_t changed = 0;
  const auto setRow = [&](const KeyRow& row) {
    const std::int64_t value = (bytes[row.byte] & row.mask) != 0 ? 1 : 0;
    if (row.key->currentValue() == value) return;
    ++changed;
    row.key->setCurrentValue(value);
  };
  std::size_t differing = 0;  // read bits that differ, counted up to "more than one"
  const KeyRow* only = nullptr;
  const bool keysAsLeft = read.oneRowEach && read.changesAfter == before;
  if (keysAsLeft) {
    for (std::size_t byte = read.firstReadByte; byte < read.lastBytes.size(); ++byte) {
      const auto differs = static_cast<std::uint8_t>((bytes[byte] ^ read.lastBytes[byte]) & read.readBits[byte]);
      if (!differs) continue;
      differing += (differs & (differs - 1)) != 0 ? 2 : 1;  // only one or more counts
      only = read.rowOfBit[byte][std::countr_zero(differs)];
    }
  }
  if (keysAsLeft && differing == 1) {
    read.lastBytes[only->byte] = bytes[only->byte];
    setRow(*only);
  } else if (!keysAsLeft || differing > 1) {
    for (const auto& row : read.rows) setRow(row);  // in table order
    std::copy_n(bytes.begin(), read.lastBytes.size(), read.lastBytes.begin());
  }
  // A key changed while the events of this report went out (by whoever
  // heard them) may no longer hold its bit.
  const std::uint64_t after = VMButton::valueChanges();
  if (after - before == changed)
    read.changesAfter = after;
  else
    read.changesAfter.reset();
}

void GamepadKeys::set(std::int64_t keyId, std::int64_t value) {
  if (keyId < 0 || keyId >= kVMKeyIdCount) return;
  if (const auto& key = buttons_[static_cast<std::size_t>(keyId)]) key->setCurrentValue(value);
}

void GamepadKeys::followStick(std::int64_t stickId, float x, float y) {
  if (vmStickDirectionKey(stickId, VMStickDirectionUp) < 0) return;
  const auto key = [&](VMStickDirection direction) { return vmStickDirectionKey(stickId, direction); };
  // The new key before its opposite: a flick from one side to the other
  // never looks like a stick at rest in between.
  if (x > kDirectionThreshold) {
    set(key(VMStickDirectionRight), 1);
    set(key(VMStickDirectionLeft), 0);
  } else if (x < -kDirectionThreshold) {
    set(key(VMStickDirectionLeft), 1);
    set(key(VMStickDirectionRight), 0);
  } else {
    set(key(VMStickDirectionRight), 0);
    set(key(VMStickDirectionLeft), 0);
  }
  if (y > kDirectionThreshold) {
    set(key(VMStickDirectionDown), 1);
    set(key(VMStickDirectionUp), 0);
  } else if (y < -kDirectionThreshold) {
    set(key(VMStickDirectionUp), 1);
    set(key(VMStickDirectionDown), 0);
  } else {
    set(key(VMStickDirectionDown), 0);
    set(key(VMStickDirectionUp), 0);
  }
}
