#include "sim/devices/SimHidPad.h"

#include "SDK4iOS/VMGameController/HID/SimulateBtnModel.h"
#include "SDK4iOS/VMGameController/Utils/DataHandle.h"
#include "platform/hid/HIDEventSystem.h"

namespace sim {

namespace {

// Set 2 is set 1 moved up by 0x3C, code for code.
constexpr std::uint32_t kSetShift = 0x3C;

std::vector<std::uint32_t> usagesOf(std::string_view text) {
  std::vector<std::uint32_t> usages;
  for (std::size_t i = 0; i + 1 < text.size(); i += 2)
    usages.push_back(static_cast<std::uint32_t>(DataHandle::DHhexToDec(text.substr(i, 2))));
  return usages;
}

}  // namespace

std::vector<std::uint32_t> SimHidPad::keyMessage(std::int64_t keyId, bool down, CodeSet set) {
  // The first text of the column whose start code is the set's own.
  const std::string_view start = set == CodeSet::One ? (down ? "68" : "69") : (down ? "A4" : "A5");
  for (const auto& row : SimulateBtnModel::buttonMessages()) {
    if (row.keyId != keyId) continue;
    for (std::string_view text : down ? row.press : row.release)
      if (text.starts_with(start)) return usagesOf(text);
  }
  return {};
}

std::vector<std::uint32_t> SimHidPad::stickMessage(int stick, int axisX, int axisY, CodeSet set) {
  const std::uint32_t shift = set == CodeSet::One ? 0 : kSetShift;
  const auto& table = SimulateBtnModel::keyTable();
  std::vector<std::uint32_t> usages = {0x6A + shift, (stick == 0 ? 0x6Eu : 0x6Fu) + shift};
  const std::uint32_t xGroup = stick == 0 ? 0x80 : 0x90;
  for (const auto& [group, axis] : {std::pair{xGroup, axisX}, std::pair{xGroup + 8, axisY}}) {
    // Axis value 150 cannot be sent: its row repeats "2346", which reads as 148.
    for (char digit : table.at(static_cast<std::size_t>(axis)))
      usages.push_back(group + shift + static_cast<std::uint32_t>(digit - '0'));
  }
  usages.push_back(0xA0 + shift);
  return usages;
}

void SimHidPad::type(const std::vector<std::uint32_t>& usages) {
  for (std::uint32_t usage : usages) {
    plat::hid::HIDEventSystem::keyboardEvent(usage, true);
    plat::hid::HIDEventSystem::keyboardEvent(usage, false);
  }
}

}  // namespace sim
