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
#include <span>
#include <utility>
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
bool isWhole(std::span<const std::uint8_t> bytes);

// Collects frames from the values one device notifies, one reassembler per
// device: frames may span values and one value may carry several frames.
// Bytes before a start byte are dropped. A length byte below kMinLength drops
// its start byte at once; a frame whose length promises more bytes than ever
// come is dropped by `giveUp` (the engine's time-out). Either way the bytes
// after the dropped start byte are searched again for the next frame, so a
// false start byte inside garbage costs no real frame.
//
// Each frame is handed to `onFrame` as bytes valid for the call: a frame that
// lies whole in the value is read where it lies, a frame that spans values
// from the reassembler's buffer, which is kept for the next one.
class Reassembler {
 public:
  // Hands over the frames the value completes, in order.
  template <class OnFrame>
  void push(std::span<const std::uint8_t> value, OnFrame&& onFrame);
  // Drops the frame being assembled; hands over the frames found again in its bytes.
  template <class OnFrame>
  void giveUp(OnFrame&& onFrame);
  // The same, collected as copies.
  std::vector<plat::ble::Data> push(const plat::ble::Data& value);
  std::vector<plat::ble::Data> giveUp();
  // A frame has begun and waits for more bytes.
  bool isAssembling() const { return !partial_.empty(); }

 private:
  // One byte into the frame being assembled; YES when it completed it.
  bool take(std::uint8_t byte);
  template <class OnFrame>
  void handOver(OnFrame& onFrame);

  plat::ble::Data partial_;
  plat::ble::Data spare_;
};

template <class OnFrame>
void Reassembler::push(std::span<const std::uint8_t> value, OnFrame&& onFrame) {
  std::size_t at = 0;
  while (at < value.size()) {
    if (partial_.empty() && value[at] == kStart && value.size() - at >= 2 && value[at + 1] >= kMinLength &&
        value[at + 1] <= value.size() - at) {
      const std::size_t length = value[at + 1];
      onFrame(value.subspan(at, length));
      at += length;
      continue;
    }
    if (take(value[at++])) handOver(onFrame);
  }
}

template <class OnFrame>
void Reassembler::giveUp(OnFrame&& onFrame) {
  if (partial_.empty()) return;
  const plat::ble::Data rest(partial_.begin() + 1, partial_.end());
  partial_.clear();
  push(rest, onFrame);
}

template <class OnFrame>
void Reassembler::handOver(OnFrame& onFrame) {
  // The frame leaves the buffer before it is read, so that whatever its
  // reader does starts from an empty one.
  plat::ble::Data frame;
  frame.swap(partial_);
  partial_.swap(spare_);
  onFrame(std::span<const std::uint8_t>(frame));
  frame.clear();
  spare_.swap(frame);
}

}  // namespace DeviceFrame
