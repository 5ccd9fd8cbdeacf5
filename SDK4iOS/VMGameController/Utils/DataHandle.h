#pragma once
// Conversions between bytes and the hexadecimal, bit and decimal texts in
// which the device link handles frames and reports ("6705d1013e", "10100001").
// This is the one place that reads hexadecimal and bit texts; decimal texts go
// through the platform's value conversions.
//
// Every operation takes any text: characters that do not belong are skipped
// or yield the empty result, and nothing reads past the end of its input.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/ble/Gatt.h"

class DataHandle {
 public:
  // Each hex digit (either case) becomes four bit characters, most
  // significant first; other characters are skipped. "A1" -> "10100001".
  static std::string DHhexToBin(std::string_view hex);
  // Leading "0"s up to a multiple of four, then one lower-case digit per
  // group of four; a group holding anything but "0" and "1" is skipped.
  static std::string DHBinToHex(std::string_view bin);
  // Upper-case hex digits without leading zeros; 0 gives "".
  static std::string DHDecToHex(std::uint64_t value);
  // One lower-case hex digit -> "0".."15"; any other text -> "".
  static std::string DHhexToDec_oneBit(std::string_view digit);
  // Lower-case hex, two digits per byte.
  static std::string DHdataToStr(const plat::ble::Data& data);
  static std::string DHdataToStr(std::span<const std::uint8_t> data);
  // A "0" in front of text of odd length, then one byte per pair of digits.
  // Text that is not hexadecimal gives no bytes at all rather than a guess.
  static plat::ble::Data DHhexToBytes(std::string_view hex);
  // A hexadecimal scan: blanks, an optional "0x", then digits up to the first
  // other character; 0 when there is none. Values beyond 64 bits saturate at
  // all ones, which reads as -1.
  static std::int64_t DHhexToDec(std::string_view hex);
  // Machine ticks to seconds with the platform's timebase.
  static double MachTimeToSecs(std::uint64_t ticks);
  // The characters in reverse order (whole UTF-8 characters, not bytes).
  static std::string reversedString(std::string_view text);
  // Sum of 2^i for every "1" at position i counted from the right end; other
  // characters count as 0, and so do positions beyond the 64 bits.
  static std::int64_t DHBinToDec(std::string_view bin);
  // "1" for every "0" and "0" for every other character.
  static std::string DHReverseBin(std::string_view text);
  // Lower-case hex, two digits per byte; "" for no bytes.
  static std::string hexadecimalStringFromData(const plat::ble::Data& data);
};
