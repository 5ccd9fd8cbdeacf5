#pragma once
// Bluetooth UUIDs. Devices and the library name services and characteristics
// both by the short forms of the Bluetooth base UUID ("ff01") and by the long
// 36-character form; the two spellings of one UUID must compare equal, and
// letter case never matters.
#include <array>
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace plat::ble {

class UUID {
 public:
  // 4 hex digits (16-bit), 8 hex digits (32-bit) or the 36-character form;
  // either letter case. Anything else is no UUID.
  static std::optional<UUID> fromString(std::string_view text);
  // For UUIDs written in code: aborts on a malformed text, which is a
  // programming error rather than input.
  static UUID literal(std::string_view text);
  static UUID fromShort(std::uint16_t value);

  // The canonical text: "FF01" for a 16-bit UUID of the base, 8 digits for a
  // 32-bit one, otherwise the 36-character form; upper-case hex.
  std::string UUIDString() const;
  // What the system calls the UUID: the assigned name of a well-known
  // service or characteristic ("Device Information", "Firmware Revision
  // String"), otherwise the canonical text.
  std::string description() const;
  const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }

  // Compared as two 64-bit halves: every notified value is matched against
  // the characteristics this way. The order is that of the bytes.
  bool operator==(const UUID& other) const {
    return ((halfAt(0) ^ other.halfAt(0)) | (halfAt(8) ^ other.halfAt(8))) == 0;
  }
  std::strong_ordering operator<=>(const UUID& other) const {
    if (const auto order = orderedHalfAt(0) <=> other.orderedHalfAt(0); order != 0) return order;
    return orderedHalfAt(8) <=> other.orderedHalfAt(8);
  }

 private:
  UUID() = default;
  std::uint64_t halfAt(std::size_t first) const {
    std::uint64_t half = 0;
    std::memcpy(&half, bytes_.data() + first, sizeof half);
    return half;
  }
  // The half read most significant byte first, so that comparing numbers
  // compares the bytes in order.
  std::uint64_t orderedHalfAt(std::size_t first) const {
    const std::uint64_t half = halfAt(first);
    if constexpr (std::endian::native == std::endian::little) return __builtin_bswap64(half);
    return half;
  }
  std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace plat::ble
