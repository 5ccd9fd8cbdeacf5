#include "SDK4iOS/VMGameController/Controllers/VelmoraBrio.h"

#include <vector>

#include "SDK4iOS/VMGameController/Controllers/MouseReport.h"
#include "SDK4iOS/VMGameController/Controllers/ReportBytes.h"

namespace {

// Usage -> key-state position, kNoKey where the usage has no key.
constexpr std::uint8_t kNoKey = 0xff;
constexpr std::array<std::uint8_t, 256> makeHidDic() {
  std::array<std::uint8_t, 256> dic{};
  for (auto& position : dic) position = kNoKey;
  std::size_t position = VelmoraBrio::kFirstUsagePosition;
  for (const auto& row : VelmoraBrio::kUsageKeys) dic[row.usage] = static_cast<std::uint8_t>(position++);
  return dic;
}
constexpr auto kHidDic = makeHidDic();

constexpr std::int64_t keyIdAt(std::size_t position) {
  return position < VelmoraBrio::kFirstUsagePosition
             ? VelmoraBrio::kModifierKeys[position].keyId
             : VelmoraBrio::kUsageKeys[position - VelmoraBrio::kFirstUsagePosition].keyId;
}

}  // namespace

void VelmoraBrio::initSelf() {
  // Below 3.9 an image-B converter is first sent back to image A before a
  // repair.
  setNewTypeVesion(3.9f);
  isRecivedKeyTable_ = false;
  setControllerName("VM Brio");
  setConnectType("VMBLE_40");
  setTestObj(VMTarnIntervalTest::create());
  testObj()->setDevice(btManager()->device());
  auto self = std::static_pointer_cast<VMElementDelegate>(shared_from_this());
  std::vector<std::int64_t> ids;
  for (const auto& row : MouseReport::kButtons) ids.push_back(row.keyId);
  for (std::size_t position = 0; position < kKeyStateLength; ++position) ids.push_back(keyIdAt(position));
  keys_.make(ids, self);
  // The converter's own key table is fixed: every key active-high.
  for (const auto id : ids) keys_.button(id)->setDefaultValue(1);
  wheel_ = std::make_shared<VMWheel>();
  wheel_->setDelegate(self);
  isRecivedKeyTable_ = true;
  subInit();
}

void VelmoraBrio::setK2ValueKey_X_Y(const ReceivedBytes& frame) {
  const auto bytes = ReportBytes::frameBytes(frame, kMouseReportBytes);
  if (!bytes) return;
  sendMouseValueChange(*bytes, kMouseReportFirst);
}

void VelmoraBrio::setC1Value(const ReceivedBytes& frame) {
  const auto bytes = ReportBytes::frameBytes(frame, kKeyboardReportBytes);
  if (!bytes) return;
  sendKeyboard(*bytes, kKeyboardModifier, kKeyboardUsages);
}

void VelmoraBrio::setBrioKeyvalue(const ReceivedBytes& frame) {
  const auto bytes = ReportBytes::frameBytes(frame, kCombinedReportBytes);
  if (!bytes) return;
  sendMouseValueChange(*bytes, kMouseReportFirst);
  sendKeyboard(*bytes, kCombinedModifier, kCombinedUsages);
}

void VelmoraBrio::sendMouseValueChange(std::span<const std::uint8_t> bytes, std::size_t first) {
  if (auto movement = MouseReport::apply(bytes, first, keys_, *wheel_)) onVMEvent(movement);
}

void VelmoraBrio::sendKeyboard(std::span<const std::uint8_t> bytes, std::size_t modifier, std::size_t usages) {
  std::string keyState = hid2CustomCode(std::span(bytes).subspan(usages, kUsageCount));
  for (const auto& row : kModifierKeys) keyState[7 - row.bit] = (bytes[modifier] >> row.bit) & 1 ? '1' : '0';
  sendKeyboadKeyValueChange(keyState);
}

std::string VelmoraBrio::hid2CustomCode(std::span<const std::uint8_t> usages) {
  std::string keyState(kKeyStateLength, '0');
  for (const auto usage : usages)
    if (kHidDic[usage] != kNoKey) keyState[kHidDic[usage]] = '1';
  return keyState;
}

void VelmoraBrio::sendKeyboadKeyValueChange(const std::string& keyState) {
  if (keyState.size() != kKeyStateLength) return;
  for (std::size_t position = 0; position < kKeyStateLength; ++position)
    keys_.button(keyIdAt(position))->setCurrentValue(keyState[position] == '1' ? 1 : 0);
}

void VelmoraBrio2::subInit() { setControllerName("VM Brio2"); }

void RQT_Q1::subInit() { setControllerName("RQT Q1"); }

void RQT_Q3::subInit() { setControllerName("RQT Q3"); }
