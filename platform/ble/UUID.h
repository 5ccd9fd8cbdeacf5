#pragma once
// Bluetooth UUIDs. Devices and the library name services and characteristics
// both by the short forms of the Bluetooth base UUID ("ff01") and by the long
// 36-character form; the two spellings of one UUID must compare equal, and
// letter case never matters.
#include <array>
#include <cstdint>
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

  bool operator==(const UUID& other) const = default;
  auto operator<=>(const UUID& other) const = default;

 private:
  UUID() = default;
  std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace plat::ble
