#include "platform/ble/UUID.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace plat::ble {

namespace {
// 00000000-0000-1000-8000-00805F9B34FB: short UUIDs fill its first four bytes.
constexpr std::array<std::uint8_t, 16> kBase = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                                0x80, 0x00, 0x00, 0x80, 0x5F, 0x9B, 0x34, 0xFB};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads exactly `count` bytes written as pairs of hex digits.
bool readHex(std::string_view text, std::uint8_t* out, std::size_t count) {
  if (text.size() != count * 2) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const int hi = hexDigit(text[2 * i]);
    const int lo = hexDigit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    out[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return true;
}
// The assigned numbers the system names, as it spells them.
struct WellKnown {
  std::uint16_t number;
  const char* name;
};
constexpr WellKnown kWellKnown[] = {
    {0x180A, "Device Information"},
    {0x180F, "Battery"},
    {0x1812, "Human Interface Device"},
    {0x2A19, "Battery Level"},
    {0x2A23, "System ID"},
    {0x2A24, "Model Number String"},
    {0x2A25, "Serial Number String"},
    {0x2A26, "Firmware Revision String"},
    {0x2A27, "Hardware Revision String"},
    {0x2A28, "Software Revision String"},
    {0x2A29, "Manufacturer Name String"},
    {0x2A50, "PnP ID"},
};
}  // namespace

std::optional<UUID> UUID::fromString(std::string_view text) {
  UUID uuid;
  uuid.bytes_ = kBase;
  if (text.size() == 4) {
    if (!readHex(text, uuid.bytes_.data() + 2, 2)) return std::nullopt;
    return uuid;
  }
  if (text.size() == 8) {
    if (!readHex(text, uuid.bytes_.data(), 4)) return std::nullopt;
    return uuid;
  }
  if (text.size() != 36) return std::nullopt;
  // 8-4-4-4-12 digits.
  constexpr std::size_t kGroups[] = {8, 4, 4, 4, 12};
  std::size_t at = 0;
  std::uint8_t* out = uuid.bytes_.data();
  for (std::size_t g = 0; g < 5; ++g) {
    if (g > 0) {
      if (text[at] != '-') return std::nullopt;
      ++at;
    }
    if (!readHex(text.substr(at, kGroups[g]), out, kGroups[g] / 2)) return std::nullopt;
    out += kGroups[g] / 2;
    at += kGroups[g];
  }
  return uuid;
}

UUID UUID::literal(std::string_view text) {
  auto uuid = fromString(text);
  if (!uuid) {
    std::fprintf(stderr, "malformed UUID literal: %.*s\n", static_cast<int>(text.size()), text.data());
    std::abort();
  }
  return *uuid;
}

UUID UUID::fromShort(std::uint16_t value) {
  UUID uuid;
  uuid.bytes_ = kBase;
  uuid.bytes_[2] = static_cast<std::uint8_t>(value >> 8);
  uuid.bytes_[3] = static_cast<std::uint8_t>(value & 0xFF);
  return uuid;
}

std::string UUID::UUIDString() const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  auto hex = [&](std::size_t from, std::size_t to) {
    std::string s;
    for (std::size_t i = from; i < to; ++i) {
      s += kDigits[bytes_[i] >> 4];
      s += kDigits[bytes_[i] & 0xF];
    }
    return s;
  };
  const bool onBase = std::equal(bytes_.begin() + 4, bytes_.end(), kBase.begin() + 4);
  if (onBase && bytes_[0] == 0 && bytes_[1] == 0) return hex(2, 4);
  if (onBase) return hex(0, 4);
  return hex(0, 4) + "-" + hex(4, 6) + "-" + hex(6, 8) + "-" + hex(8, 10) + "-" + hex(10, 16);
}

std::string UUID::description() const {
  for (const auto& known : kWellKnown)
    if (*this == fromShort(known.number)) return known.name;
  return UUIDString();
}

}  // namespace plat::ble
