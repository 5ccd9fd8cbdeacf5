#include "SDK4iOS/VMGameController/Controllers/ReportBytes.h"

namespace ReportBytes {

std::optional<Bytes> frameBytes(const ReceivedBytes& frame, std::size_t minBytes) {
  if (frame.size() < minBytes) return std::nullopt;
  return frame.bytes();
}

int bitAt(Bytes bytes, std::size_t first, std::size_t position) {
  return (bytes[first + position / 8] >> (7 - position % 8)) & 1;
}

float stickAxis(std::uint8_t n) {
  if (n > 128) return static_cast<float>(n - 128) / 127.0f;
  if (n < 128) return -(1.0f - static_cast<float>(n) * 0.0078125f);
  return 0.0f;
}

std::int8_t signed8At(Bytes bytes, std::size_t at) { return static_cast<std::int8_t>(bytes[at]); }

std::int16_t signed16At(Bytes bytes, std::size_t first) {
  return static_cast<std::int16_t>(bytes[first] | bytes[first + 1] << 8);
}

}  // namespace ReportBytes
