#include "SDK4iOS/VMGameController/Link/DeviceFrame.h"

#include <algorithm>

namespace DeviceFrame {

using plat::ble::Data;

std::uint8_t sum8(const Data& bytes, std::size_t count) {
  unsigned sum = 0;
  for (std::size_t i = 0; i < count && i < bytes.size(); ++i) sum += bytes[i];
  return static_cast<std::uint8_t>(sum & 0xFF);
}

Data make(std::uint8_t command, const Data& payload) {
  if (payload.size() > 0xFF - kMinLength) return {};
  // Sized once: growing a three-byte vector by the payload trips a false
  // out-of-bounds warning of the optimiser.
  Data frame(payload.size() + kMinLength);
  frame[0] = kStart;
  frame[1] = static_cast<std::uint8_t>(frame.size());
  frame[2] = command;
  std::copy(payload.begin(), payload.end(), frame.begin() + 3);
  frame.back() = sum8(frame, frame.size() - 1);
  return frame;
}

bool isWhole(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= kMinLength && bytes[0] == kStart && bytes[1] == bytes.size();
}

std::vector<Data> Reassembler::push(const Data& value) {
  std::vector<Data> frames;
  push(std::span<const std::uint8_t>(value),
       [&](std::span<const std::uint8_t> f) { frames.emplace_back(f.begin(), f.end()); });
  return frames;
}

std::vector<Data> Reassembler::giveUp() {
  std::vector<Data> frames;
  giveUp([&](std::span<const std::uint8_t> f) { frames.emplace_back(f.begin(), f.end()); });
  return frames;
}

bool Reassembler::take(std::uint8_t byte) {
  if (partial_.empty()) {
    if (byte == kStart) partial_.push_back(byte);
    return false;
  }
  if (partial_.size() == 1 && byte < kMinLength) {
    // The byte cannot be a start byte either (kStart is above kMinLength).
    partial_.clear();
    return false;
  }
  partial_.push_back(byte);
  return partial_.size() == partial_[1];
}

}  // namespace DeviceFrame
