#pragma once
// A received frame, or a whole received value, as the protocol engine hands
// it to a model's report hook: its bytes read where they lie (in the notified
// value or in the engine's buffers, for the length of the call), and its
// lower-case hex text, the form in which the device link writes frames into
// logs and stored values, made only when asked for. A hook that keeps a frame
// beyond the call keeps a copy of its bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/ble/Gatt.h"

class ReceivedBytes {
 public:
  ReceivedBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}  // NOLINT: as the hooks take bytes
  ReceivedBytes(const plat::ble::Data& bytes) : bytes_(bytes) {}         // NOLINT
  // A frame written as hex text, two digits per byte (either case), as tests
  // and the fuzz targets give one: text that is not whole hex bytes holds no
  // bytes at all.
  explicit ReceivedBytes(std::string_view hex);
  ReceivedBytes(const std::string& hex) : ReceivedBytes(std::string_view(hex)) {}  // NOLINT
  ReceivedBytes(const char* hex) : ReceivedBytes(std::string_view(hex)) {}         // NOLINT
  // A view of bytes it may own: never copied, only passed on.
  ReceivedBytes(const ReceivedBytes&) = delete;
  ReceivedBytes& operator=(const ReceivedBytes&) = delete;

  std::span<const std::uint8_t> bytes() const { return bytes_; }
  std::size_t size() const { return bytes_.size(); }
  // Lower-case hex, two digits per byte.
  std::string hex() const;

 private:
  plat::ble::Data owned_;
  std::span<const std::uint8_t> bytes_;
};
