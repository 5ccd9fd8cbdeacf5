#pragma once
// The framed protocol's byte layer, both directions: building a frame and
// taking frames out of the notified byte stream. Nothing here knows what a
// command means; that is the reply dispatch of BTTransferManager.
//
//   byte 0        0x67, start of frame
//   byte 1        total length L, every byte counted
//   byte 2        command
//   bytes 3..L-2  payload
//   byte L-1      checksum: low 8 bits of the sum of bytes 0..L-2
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ble/Gatt.h"

namespace DeviceFrame {

inline constexpr std::uint8_t kStart = 0x67;
// Start, length, command and checksum: a shorter length byte describes no
// frame at all, so it cannot be trusted to say where the next one begins.
inline constexpr std::size_t kMinLength = 4;

// Low 8 bits of the sum of the bytes.
std::uint8_t sum8(const plat::ble::Data& bytes, std::size_t count);
// 67 L command payload sum8; payloads longer than 251 bytes do not fit a
// length byte and give no frame.
plat::ble::Data make(std::uint8_t command, const plat::ble::Data& payload);

// A start byte, a length byte of at least kMinLength, and exactly as many
// bytes as it says.
bool isWhole(const plat::ble::Data& bytes);

// Collects frames from the values one device notifies, one reassembler per
// device: frames may span values and one value may carry several frames.
// Bytes before a start byte are dropped. A length byte below kMinLength drops
// its start byte at once; a frame whose length promises more bytes than ever
// come is dropped by `giveUp` (the engine's time-out). Either way the bytes
// after the dropped start byte are searched again for the next frame, so a
// false start byte inside garbage costs no real frame.
class Reassembler {
 public:
  // The frames the value completes, in order.
  std::vector<plat::ble::Data> push(const plat::ble::Data& value);
  // Drops the frame being assembled; the frames found again in its bytes.
  std::vector<plat::ble::Data> giveUp();
  // A frame has begun and waits for more bytes.
  bool isAssembling() const { return !partial_.empty(); }

 private:
  void take(std::uint8_t byte, std::vector<plat::ble::Data>& frames);

  plat::ble::Data partial_;
};

}  // namespace DeviceFrame
