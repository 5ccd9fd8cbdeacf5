#include "SDK4iOS/VMGameController/Utils/DataHandle.h"

#include <limits>

#include "platform/foundation/Clock.h"

namespace {
constexpr char kLower[] = "0123456789abcdef";
constexpr char kUpper[] = "0123456789ABCDEF";

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
}  // namespace

std::string DataHandle::DHhexToBin(std::string_view hex) {
  std::string bits;
  bits.reserve(hex.size() * 4);
  for (char c : hex) {
    const int v = hexDigit(c);
    if (v < 0) continue;
    for (int shift = 3; shift >= 0; --shift) bits += ((v >> shift) & 1) ? '1' : '0';
  }
  return bits;
}

std::string DataHandle::DHBinToHex(std::string_view bin) {
  std::string padded(bin.size() % 4 == 0 ? 0 : 4 - bin.size() % 4, '0');
  padded += bin;
  std::string hex;
  for (std::size_t at = 0; at < padded.size(); at += 4) {
    int value = 0;
    bool valid = true;
    for (std::size_t i = at; i < at + 4; ++i) {
      if (padded[i] != '0' && padded[i] != '1') valid = false;
      value = value * 2 + (padded[i] == '1' ? 1 : 0);
    }
    if (valid) hex += kLower[value];
  }
  return hex;
}

std::string DataHandle::DHDecToHex(std::uint64_t value) {
  std::string hex;
  for (; value > 0; value >>= 4) hex.insert(hex.begin(), kUpper[value & 0xF]);
  return hex;
}

std::string DataHandle::DHhexToDec_oneBit(std::string_view digit) {
  if (digit.size() != 1) return "";
  const char c = digit[0];
  if (c >= 'A' && c <= 'F') return "";  // lower-case digits only
  const int v = hexDigit(c);
  return v < 0 ? "" : std::to_string(v);
}

std::string DataHandle::DHdataToStr(const plat::ble::Data& data) { return hexadecimalStringFromData(data); }

std::string DataHandle::DHdataToStr(std::span<const std::uint8_t> data) {
  std::string hex;
  hex.reserve(data.size() * 2);
  for (std::uint8_t b : data) {
    hex += kLower[b >> 4];
    hex += kLower[b & 0xF];
  }
  return hex;
}

plat::ble::Data DataHandle::DHhexToBytes(std::string_view hex) {
  std::string text(hex.size() % 2, '0');
  text += hex;
  plat::ble::Data bytes;
  bytes.reserve(text.size() / 2);
  for (std::size_t at = 0; at < text.size(); at += 2) {
    const int hi = hexDigit(text[at]);
    const int lo = hexDigit(text[at + 1]);
    if (hi < 0 || lo < 0) return {};
    bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
  }
  return bytes;
}

std::int64_t DataHandle::DHhexToDec(std::string_view hex) {
  std::size_t at = 0;
  while (at < hex.size() && isBlank(hex[at])) ++at;
  const std::string_view rest = hex.substr(at);
  if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) at += 2;
  std::uint64_t value = 0;
  bool saturated = false;
  for (; at < hex.size(); ++at) {
    const int v = hexDigit(hex[at]);
    if (v < 0) break;
    if (value > (std::numeric_limits<std::uint64_t>::max() >> 4)) saturated = true;
    value = (value << 4) | static_cast<std::uint64_t>(v);
  }
  if (saturated) value = std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::int64_t>(value);
}

double DataHandle::MachTimeToSecs(std::uint64_t ticks) { return plat::Clock::secondsOfTicks(ticks); }

std::string DataHandle::reversedString(std::string_view text) {
  std::string reversed;
  reversed.reserve(text.size());
  std::size_t end = text.size();
  while (end > 0) {
    // Back to the first byte of the character that ends here.
    std::size_t start = end - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 && end - start < 4) --start;
    reversed.append(text.substr(start, end - start));
    end = start;
  }
  return reversed;
}

std::int64_t DataHandle::DHBinToDec(std::string_view bin) {
  std::uint64_t value = 0;
  const std::size_t n = bin.size();
  for (std::size_t i = 0; i < n && i < 64; ++i)
    if (bin[n - 1 - i] == '1') value |= std::uint64_t{1} << i;
  return static_cast<std::int64_t>(value);
}

std::string DataHandle::DHReverseBin(std::string_view text) {
  std::string out(text.size(), '0');
  for (std::size_t i = 0; i < text.size(); ++i) out[i] = text[i] == '0' ? '1' : '0';
  return out;
}

std::string DataHandle::hexadecimalStringFromData(const plat::ble::Data& data) {
  return DHdataToStr(std::span<const std::uint8_t>(data));
}
