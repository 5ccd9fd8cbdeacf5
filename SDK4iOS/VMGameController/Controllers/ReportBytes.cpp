#include "SDK4iOS/VMGameController/Controllers/ReportBytes.h"

namespace {
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

namespace ReportBytes {

std::optional<plat::ble::Data> frameBytes(std::string_view hex, std::size_t minBytes) {
  if (hex.size() % 2 != 0 || hex.size() / 2 < minBytes) return std::nullopt;
  plat::ble::Data bytes;
  bytes.reserve(hex.size() / 2);
  for (std::size_t at = 0; at < hex.size(); at += 2) {
    const int high = hexValue(hex[at]);
    const int low = hexValue(hex[at + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
  }
  return bytes;
}

int bitAt(const plat::ble::Data& bytes, std::size_t first, std::size_t position) {
  return (bytes[first + position / 8] >> (7 - position % 8)) & 1;
}

float stickAxis(std::uint8_t n) {
  if (n > 128) return static_cast<float>(n - 128) / 127.0f;
  if (n < 128) return -(1.0f - static_cast<float>(n) * 0.0078125f);
  return 0.0f;
}

std::int8_t signed8At(const plat::ble::Data& bytes, std::size_t at) { return static_cast<std::int8_t>(bytes[at]); }

std::int16_t signed16At(const plat::ble::Data& bytes, std::size_t first) {
  return static_cast<std::int16_t>(bytes[first] | bytes[first + 1] << 8);
}

}  // namespace ReportBytes
