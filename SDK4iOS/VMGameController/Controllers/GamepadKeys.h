#pragma once
// The keys of a TI-generation gamepad, by key id, and the two ways those pads
// drive them: bits of a report read through a table of (byte, bit, key id)
// rows, and the stick-direction keys. Unlike the first generation, whose
// reports carry the direction keys as bits, these pads leave the directions
// to the library, which derives them from the stick events.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "SDK4iOS/VMGameController/Elements/VMButton.h"
#include "SDK4iOS/VMGameController/Elements/VMElementDelegate.h"
#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"
#include "platform/ble/Gatt.h"

// One key of a report: a key is pressed while its bit is 1.
struct KeyBit {
  std::uint8_t byte;  // byte of the report (of a frame, byte 0 is the mark)
  std::uint8_t bit;   // 7 is the most significant
  std::int64_t keyId;
};

// The bytes a report must hold for every row of the table to be read.
constexpr std::size_t bytesReadBy(std::span<const KeyBit> table) {
  std::size_t bytes = 0;
  for (const auto& row : table)
    if (row.byte + std::size_t{1} > bytes) bytes = row.byte + std::size_t{1};
  return bytes;
}

class GamepadKeys {
 public:
  // Beyond this deflection on an axis a stick counts as pushed that way;
  // compared strictly with the event's values (after dead zone and clamp).
  static constexpr float kDirectionThreshold = 0.2f;

  // Makes the keys with these ids, the delegate their owner.
  void make(std::span<const std::int64_t> keyIds, const std::shared_ptr<VMElementDelegate>& delegate);
  // The key with this id, or null where the model has none.
  std::shared_ptr<VMButton> button(std::int64_t keyId) const;
  // Every key of the table active-high: bit 1 means pressed.
  void setActiveHigh(std::span<const KeyBit> table);
  // Sets each key of the table from its bit, in table order, so the events
  // of one report come out in that order. The caller has checked that
  // `bytes` holds bytesReadBy(table) bytes.
  void setFromBits(std::span<const std::uint8_t> bytes, std::span<const KeyBit> table);
  // The direction keys of stick 0 (ids 16-19) or stick 1 (ids 20-23) from a
  // stick event's values; other stick ids have none. A diagonal presses two.
  void followStick(std::int64_t stickId, float x, float y);

 private:
  void set(std::int64_t keyId, std::int64_t value);

  // A table's rows with their keys looked up once: a model reads the same few
  // tables many times a second, and a report changes a key or two. While no
  // key anywhere changed since the table was last read, each of its keys
  // still holds its bit of the bytes read then, so a report whose bits differ
  // from those in one place needs one key set, and one without a difference none.
  struct KeyRow {
    std::uint8_t byte;
    std::uint8_t mask;
    VMButton* key;  // one of buttons_
  };
  struct ReadTable {
    const KeyBit* table = nullptr;
    std::size_t size = 0;
    std::vector<KeyRow> rows;  // in table order, rows without a key left out
    // No key is named by two rows (it would hold the later row's bit, not
    // each row's) and no bit is read by two.
    bool oneRowEach = true;
    std::vector<std::uint8_t> lastBytes;  // bytesReadBy(table) long
    std::vector<std::uint8_t> readBits;   // of each byte, the bits a row reads
    std::size_t firstReadByte = 0;        // bytes before it have none (a frame's mark, length, command)
    // Of each byte and bit (0 least significant), the row reading it.
    std::vector<std::array<const KeyRow*, 8>> rowOfBit;
    // VMButton::valueChanges() after the last read; none while the keys may
    // not hold the bits of lastBytes.
    std::optional<std::uint64_t> changesAfter;
  };
  ReadTable& readTableOf(std::span<const KeyBit> table) {
    for (auto& read : readTables_)
      if (read.table == table.data() && read.size == table.size()) return read;
    return addReadTable(table);
  }
  ReadTable& addReadTable(std::span<const KeyBit> table);

  std::array<std::shared_ptr<VMButton>, kVMKeyIdCount> buttons_;
  std::vector<ReadTable> readTables_;  // emptied whenever keys are made
};
