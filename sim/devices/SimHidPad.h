#pragma once
// A simulated pad connected to the system as an HID keyboard: it types its
// keys and sticks as key-code messages, each code one keyboard key going down
// and up on the system's HID event system. The messages are the pad's own
// (its button codes and axis digit sets, kept here apart from the decoder's
// tables), in either code set.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"

namespace sim {

class SimHidPad {
 public:
  enum class CodeSet { One, Two };
  // Axis values run 0..159.
  static constexpr std::size_t kAxisValues = 160;
  explicit SimHidPad(CodeSet set = CodeSet::One) : set_(set) {}

  // The message of a key id of the table (d-pad, A B X Y, shoulders,
  // triggers, start, select, L3, R3); nothing for another id.
  static std::vector<std::uint32_t> keyMessage(std::int64_t keyId, bool down, CodeSet set);
  // The message of one stick (0 left, 1 right) at axis values 0..159 (80 the centre).
  static std::vector<std::uint32_t> stickMessage(int stick, int axisX, int axisY, CodeSet set);

  void press(std::int64_t keyId) { type(keyMessage(keyId, true, set_)); }
  void release(std::int64_t keyId) { type(keyMessage(keyId, false, set_)); }
  void stick(int stick, int axisX, int axisY) { type(stickMessage(stick, axisX, axisY, set_)); }
  // Each usage as one key down and up, in order.
  static void type(const std::vector<std::uint32_t>& usages);

 private:
  CodeSet set_;
};

}  // namespace sim
