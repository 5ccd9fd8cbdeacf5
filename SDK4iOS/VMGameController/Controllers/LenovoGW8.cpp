#include "SDK4iOS/VMGameController/Controllers/LenovoGW8.h"

#include <vector>

#include "SDK4iOS/VMGameController/Controllers/ReportBytes.h"
#include "SDK4iOS/VMGameController/Elements/LenovoGW8Stick.h"
#include "SDK4iOS/VMGameController/Utils/DataHandle.h"

namespace {

// Exactly `count` bytes written as hex digits, or nothing.
std::optional<plat::ble::Data> exactBytes(std::string_view hex, std::size_t count) {
  const ReceivedBytes text(hex);
  const auto bytes = ReportBytes::frameBytes(text, count);
  if (!bytes || bytes->size() != count) return std::nullopt;
  return plat::ble::Data(bytes->begin(), bytes->end());
}

// Byte k of the report's hex text.
std::string_view hexOfByte(std::string_view hex, std::size_t k) { return hex.substr(2 * k, 2); }

}  // namespace

std::shared_ptr<LenovoGW8> LenovoGW8::create(const std::shared_ptr<VMNewBLEDevice>& device) {
  std::shared_ptr<LenovoGW8> model(new LenovoGW8());
  model->initWithDevice(device);
  return model;
}

void LenovoGW8::initWithDevice(const std::shared_ptr<VMNewBLEDevice>& device) {
  setControllerName("");
  setUuid(makeUUIDString());
  initSelf();
  device_ = device;
  if (device && device->peripheral()) setControllerName(device->peripheral()->name().value_or(""));
  reqDeviceInfo();
}

void LenovoGW8::initSelf() {
  setControllerName("LenovoGW8");
  setConnectType("LENOVOBLE");
  auto self = std::static_pointer_cast<VMElementDelegate>(shared_from_this());
  std::vector<std::int64_t> ids;
  for (const auto& row : kKeyBits) ids.push_back(row.keyId);
  // The triggers, read as keys.
  ids.push_back(VMKeyL2);
  ids.push_back(VMKeyR2);
  // The stick-direction keys exist, but the pad feeds none of them.
  for (std::int64_t id = VMKeyLeftStickUp; id < VMKeyRightStickUp + 4; ++id) ids.push_back(id);
  keys_.make(ids, self);
  GW8Stick_left = std::make_shared<LenovoGW8Stick>();
  GW8Stick_right = std::make_shared<LenovoGW8Stick>();
  GW8Stick_left->setType(0);
  GW8Stick_right->setType(1);
  GW8Stick_left->setDelegate(self);
  GW8Stick_right->setDelegate(self);
}

void LenovoGW8::recvBLEData(const plat::ble::Data& data, const std::string& /*characteristicUUID*/) {
  // A short report is dropped whole rather than read past its end.
  if (data.size() < kReportBytes) return;
  const std::string hex = DataHandle::DHdataToStr(data);
  setNormalKeyValue(std::string_view(hex).substr(2 * kKeysFirst, 2 * kKeyBytes));
  setTriggerKeyValue(std::string_view(hex).substr(2 * kTriggersFirst, 4));
  setLeftStickValue(hexOfByte(hex, kLeftStickX), hexOfByte(hex, kLeftStickY));
  setRightStickValue(hexOfByte(hex, kRightStickX), hexOfByte(hex, kRightStickY));
}

void LenovoGW8::setNormalKeyValue(std::string_view hex) {
  if (const auto bytes = exactBytes(hex, kKeyBytes)) keys_.setFromBits(*bytes, kKeyBits);
}

void LenovoGW8::setTriggerKeyValue(std::string_view hex) {
  const auto bytes = exactBytes(hex, 2);
  if (!bytes) return;
  // b / 255 + 0.5 truncated: a trigger is a key pressed from half way (128) on.
  const auto pressed = [](std::uint8_t b) { return static_cast<std::int64_t>(static_cast<float>(b) / 255.0f + 0.5f); };
  if (auto key = button(VMKeyL2)) key->setCurrentValue(pressed((*bytes)[0]));
  if (auto key = button(VMKeyR2)) key->setCurrentValue(pressed((*bytes)[1]));
}

void LenovoGW8::setLeftStickValue(std::string_view x, std::string_view y) {
  const auto nx = exactBytes(x, 1);
  const auto ny = exactBytes(y, 1);
  if (nx && ny) GW8Stick_left->setValue1(ReportBytes::stickAxis(nx->front()), ReportBytes::stickAxis(ny->front()));
}

void LenovoGW8::setRightStickValue(std::string_view x, std::string_view y) {
  const auto nx = exactBytes(x, 1);
  const auto ny = exactBytes(y, 1);
  if (nx && ny) GW8Stick_right->setValue1(ReportBytes::stickAxis(nx->front()), ReportBytes::stickAxis(ny->front()));
}

void LenovoGW8::onVMEvent(const std::shared_ptr<VMEvent>& event) {
  event->setDeviceId(uuid());
  if (auto d = delegate()) d->onVMEvent(event);
}
