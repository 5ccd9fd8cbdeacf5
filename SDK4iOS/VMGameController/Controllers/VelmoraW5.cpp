#include "SDK4iOS/VMGameController/Controllers/VelmoraW5.h"

#include "SDK4iOS/VMGameController/Controllers/ReportBytes.h"
#include "SDK4iOS/VMGameController/Elements/VMW5Stick.h"
#include "SDK4iOS/VMGameController/Link/VMReqController.h"

namespace {
std::optional<std::uint8_t> hexByte(std::string_view text) {
  const ReceivedBytes hex(text);
  auto bytes = ReportBytes::frameBytes(hex, 1);
  if (!bytes || bytes->size() != 1) return std::nullopt;
  return bytes->front();
}
}  // namespace

void VelmoraW5::initSelf() {
  isRecivedKeyTable_ = false;
  setControllerName("VelmoraW5");
  setConnectType("VMBLE_30");
  makeButtons(kKeyBitOrder);
  W5Stick_left = std::make_shared<VMW5Stick>();
  W5Stick_right = std::make_shared<VMW5Stick>();
  adoptStick(*W5Stick_left, 0);
  adoptStick(*W5Stick_right, 1);
}

const VelmoraW5::KeyBitOrder& VelmoraW5::keyBitOrder() const { return kKeyBitOrder; }

void VelmoraW5::makeButtons(const KeyBitOrder& ids) {
  for (const auto id : ids) {
    if (id < 0) continue;
    auto key = std::make_shared<VMButton>();
    key->setType(id);
    key->setDelegate(std::static_pointer_cast<VMElementDelegate>(shared_from_this()));
    buttons_[static_cast<std::size_t>(id)] = std::move(key);
  }
}

void VelmoraW5::adoptStick(VMStick& stick, std::int64_t stickId) {
  stick.setType(stickId);
  stick.setDelegate(std::static_pointer_cast<VMElementDelegate>(shared_from_this()));
}

std::shared_ptr<VMButton> VelmoraW5::button(std::int64_t keyId) const {
  if (keyId < 0 || keyId >= static_cast<std::int64_t>(kKeyBits)) return nullptr;
  return buttons_[static_cast<std::size_t>(keyId)];
}

void VelmoraW5::setKeyTable(const ReceivedBytes& frame) {
  const auto bytes = ReportBytes::frameBytes(frame, kKeyTableBytes);
  if (!bytes) return;
  const auto& order = keyBitOrder();
  for (std::size_t p = 0; p < kKeyBits; ++p)
    if (auto key = button(order[p])) key->setDefaultValue(ReportBytes::bitAt(*bytes, kKeyTableFirst, p));
  isRecivedKeyTable_ = true;
}

void VelmoraW5::setKeyValue(const ReceivedBytes& frame) {
  if (!isRecivedKeyTable_) {
    // Without the table the report's levels cannot be read; ask until it comes.
    const auto& device = btManager()->device();
    if (device) VMReqController::reqKeyTable(device->peripheral(), device->SEND_characteristic());
    return;
  }
  const auto bytes = ReportBytes::frameBytes(frame, kKeyValueBytes);
  if (!bytes) return;
  const auto& order = keyBitOrder();
  for (std::size_t p = 0; p < kKeyBits; ++p)
    if (auto key = button(order[p])) key->setCurrentValue(ReportBytes::bitAt(*bytes, kKeyValueFirst, p));
  const auto& axes = *bytes;
  feedStick(leftStick(), axes[kStickFirst], axes[kStickFirst + 1]);
  feedStick(rightStick(), axes[kStickFirst + 2], axes[kStickFirst + 3]);
}

void VelmoraW5::setLeftStickValue(std::string_view x, std::string_view y) { feedStick(leftStick(), x, y); }

void VelmoraW5::setRightStickValue(std::string_view x, std::string_view y) { feedStick(rightStick(), x, y); }

void VelmoraW5::feedStick(VMStick* stick, std::string_view x, std::string_view y) {
  const auto nx = hexByte(x);
  const auto ny = hexByte(y);
  if (nx && ny) feedStick(stick, *nx, *ny);
}

void VelmoraW5::feedStick(VMStick* stick, std::uint8_t x, std::uint8_t y) {
  if (stick) stick->setValue1(ReportBytes::stickAxis(x), ReportBytes::stickAxis(y));
}
