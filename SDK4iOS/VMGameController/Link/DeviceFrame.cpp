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

bool isWhole(const Data& bytes) { return bytes.size() >= kMinLength && bytes[0] == kStart && bytes[1] == bytes.size(); }

std::vector<Data> Reassembler::push(const Data& value) {
  std::vector<Data> frames;
  for (auto byte : value) take(byte, frames);
  return frames;
}

std::vector<Data> Reassembler::giveUp() {
  std::vector<Data> frames;
  if (partial_.empty()) return frames;
  const Data rest(partial_.begin() + 1, partial_.end());
  partial_.clear();
  for (auto byte : rest) take(byte, frames);
  return frames;
}

void Reassembler::take(std::uint8_t byte, std::vector<Data>& frames) {
  if (partial_.empty()) {
    if (byte == kStart) partial_.push_back(byte);
    return;
  }
  if (partial_.size() == 1 && byte < kMinLength) {
    // The byte cannot be a start byte either (kStart is above kMinLength).
    partial_.clear();
    return;
  }
  partial_.push_back(byte);
  if (partial_.size() >= 2 && partial_.size() == partial_[1]) {
    frames.push_back(std::move(partial_));
    partial_.clear();
  }
}

}  // namespace DeviceFrame
