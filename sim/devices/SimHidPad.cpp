#include "sim/devices/SimHidPad.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>

#include "platform/hid/HIDEventSystem.h"

namespace sim {

namespace {

// The pad's key-code protocol in code set 1; set 2 is set 1 moved up by 0x3C,
// code for code.
constexpr std::uint32_t kSetShift = 0x3C;
constexpr std::uint32_t kPress = 0x68;
constexpr std::uint32_t kRelease = 0x69;
constexpr std::uint32_t kStickStart = 0x6A;
constexpr std::uint32_t kEnd = 0xA0;
constexpr std::uint32_t kLeftFlag = 0x6E;
constexpr std::uint32_t kRightFlag = 0x6F;
// The value codes: a group of eight per axis (left X, left Y, right X, right
// Y), the code's place in its group being one digit.
constexpr std::uint32_t kAxisGroups[2][2] = {{0x80, 0x88}, {0x90, 0x98}};

// One button: its code, and for the triggers the value codes the pad sends
// after it, pulled fully in and let go.
struct ButtonCode {
  std::int64_t keyId;
  std::uint32_t code;
  std::array<std::uint32_t, 4> pulled{};
  std::uint32_t letGo = 0;
};
constexpr ButtonCode kButtons[] = {
    {VMKeyA, 0x72},
    {VMKeyB, 0x73},
    {VMKeyX, 0x74},
    {VMKeyY, 0x75},
    {VMKeyDpadUp, 0x6E},
    {VMKeyDpadDown, 0x6F},
    {VMKeyDpadLeft, 0x70},
    {VMKeyDpadRight, 0x71},
    {VMKeySelect, 0x76},
    {VMKeyStart, 0x77},
    {VMKeyL3, 0x78},
    {VMKeyR3, 0x79},
    {VMKeyL1, 0x7B},
    {VMKeyR1, 0x7C},
    {VMKeyL2, 0x7D, {0x81, 0x82, 0x83, 0x84}, 0x80},
    {VMKeyR2, 0x7E, {0x89, 0x8A, 0x8B, 0x8C}, 0x88},
};

// The pad's axis values 0..159 (80 the centre) as digit sets: every set of
// one to four different digits 0-7, ascending, ordered by size and then
// lexicographically; the first 160 of them.
const std::vector<std::string>& digitSets() {
  static const std::vector<std::string> sets = [] {
    std::vector<std::string> all;
    for (int size = 1; size <= 4; ++size)
      for (unsigned mask = 0; mask < 256; ++mask)
        if (std::popcount(mask) == size) {
          std::string set;
          for (int digit = 0; digit < 8; ++digit)
            if (mask & (1u << digit)) set += static_cast<char>('0' + digit);
          all.push_back(set);
        }
    // Each size by itself in lexicographic order.
    std::sort(all.begin(), all.end(), [](const std::string& a, const std::string& b) {
      return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    all.resize(SimHidPad::kAxisValues);
    return all;
  }();
  return sets;
}

std::uint32_t shiftOf(SimHidPad::CodeSet set) { return set == SimHidPad::CodeSet::One ? 0 : kSetShift; }

}  // namespace

std::vector<std::uint32_t> SimHidPad::keyMessage(std::int64_t keyId, bool down, CodeSet set) {
  const auto* row =
      std::find_if(std::begin(kButtons), std::end(kButtons), [&](const ButtonCode& b) { return b.keyId == keyId; });
  if (row == std::end(kButtons)) return {};
  std::vector<std::uint32_t> codes = {down ? kPress : kRelease, row->code};
  if (row->letGo != 0) {
    if (down)
      codes.insert(codes.end(), row->pulled.begin(), row->pulled.end());
    else
      codes.push_back(row->letGo);
  }
  codes.push_back(kEnd);
  for (auto& code : codes) code += shiftOf(set);
  return codes;
}

std::vector<std::uint32_t> SimHidPad::stickMessage(int stick, int axisX, int axisY, CodeSet set) {
  const auto& sets = digitSets();
  const auto side = static_cast<std::size_t>(stick == 0 ? 0 : 1);
  std::vector<std::uint32_t> codes = {kStickStart, stick == 0 ? kLeftFlag : kRightFlag};
  for (const auto& [group, axis] : {std::pair{kAxisGroups[side][0], axisX}, std::pair{kAxisGroups[side][1], axisY}})
    for (char digit : sets.at(static_cast<std::size_t>(axis)))
      codes.push_back(group + static_cast<std::uint32_t>(digit - '0'));
  codes.push_back(kEnd);
  for (auto& code : codes) code += shiftOf(set);
  return codes;
}

void SimHidPad::type(const std::vector<std::uint32_t>& usages) {
  for (std::uint32_t usage : usages) {
    plat::hid::HIDEventSystem::keyboardEvent(usage, true);
    plat::hid::HIDEventSystem::keyboardEvent(usage, false);
  }
}

}  // namespace sim
