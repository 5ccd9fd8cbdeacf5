#include "SDK4iOS/VMGameController/Link/VMReqController.h"

#include "SDK4iOS/VMGameController/BLE/VMNewBLEManager.h"
#include "SDK4iOS/VMGameController/Link/DeviceFrame.h"
#include "SDK4iOS/VMGameController/Utils/DataHandle.h"

using plat::ble::Data;

namespace {
// The modes of the dd request. The HID-only byte sits between SPP only (10)
// and both (30), the way the modes are numbered.
constexpr std::uint8_t kModeNewDeviceSppOnly = 0x00;
constexpr std::uint8_t kModeSppOnly = 0x10;
constexpr std::uint8_t kModeHidOnly = 0x20;
constexpr std::uint8_t kModeHidAndSpp = 0x30;
}  // namespace

void VMReqController::send(const Data& data, const Peripheral& p, const Characteristic& c) {
  VMNewBLEManager::sharedInstance()->sendData(data, p, c);
}

void VMReqController::setSppOnly(const Peripheral& p, const Characteristic& c) {
  send(DeviceFrame::make(0xdd, {kModeSppOnly}), p, c);
}
void VMReqController::setNewDeviceSppOnly(const Peripheral& p, const Characteristic& c) {
  send(DeviceFrame::make(0xdd, {kModeNewDeviceSppOnly}), p, c);
}
void VMReqController::setHidOnly(const Peripheral& p, const Characteristic& c) {
  send(DeviceFrame::make(0xdd, {kModeHidOnly}), p, c);
}
void VMReqController::setHIDandSPP(const Peripheral& p, const Characteristic& c) {
  send(DeviceFrame::make(0xdd, {kModeHidAndSpp}), p, c);
}
void VMReqController::reqSerialNumber(const Peripheral& p, const Characteristic& c) {
  send(DeviceFrame::make(0xda, {}), p, c);
}
void VMReqController::reqFirmwareVersion(const Peripheral& p, const Characteristic& c) {
  send(DeviceFrame::make(0xdc, {0x00}), p, c);
}
void VMReqController::reqControllChip(const Peripheral& p, const Characteristic& c) {
  send(DeviceFrame::make(0xdc, {0x02}), p, c);
}
void VMReqController::reqCommunicationsProtocolVersion(const Peripheral& p, const Characteristic& c) {
  send(DeviceFrame::make(0xdc, {0x03}), p, c);
}
void VMReqController::reqBtFirmwareVersion(const Peripheral& p, const Characteristic& c) {
  send(DeviceFrame::make(0xdc, {0x04}), p, c);
}
void VMReqController::reqTI_currentImagAndCheckSum(const Peripheral& p, const Characteristic& c) {
  send(DeviceFrame::make(0xdc, {0x04}), p, c);
}
void VMReqController::reqKeyTable(const Peripheral& p, const Characteristic& c) {
  send(DeviceFrame::make(0xdb, {}), p, c);
}
void VMReqController::reqMouseDPI(const Peripheral& p, const Characteristic& c) {
  send(DeviceFrame::make(0xe8, {}), p, c);
}
void VMReqController::reqTouchPadPointMode(const Peripheral& p, const Characteristic& c) {
  send(DeviceFrame::make(0xbe, {0x01}), p, c);
}
void VMReqController::reqTouchPadOffsetMode(const Peripheral& p, const Characteristic& c) {
  send(DeviceFrame::make(0xbe, {0x02}), p, c);
}
void VMReqController::reqTarn_BDDADDR(const Peripheral& p, const Characteristic& c) {
  send(DeviceFrame::make(0xab, {}), p, c);
}
void VMReqController::reqTarnTestData(const Peripheral& p, const Characteristic& c) {
  send(DeviceFrame::make(0xac, {}), p, c);
}
void VMReqController::reqTarnConnectArgs(const Peripheral& p, const Characteristic& c) {
  // The device reads a fixed 20-byte block whatever the length byte says.
  Data data = DeviceFrame::make(0xae, {});
  data.resize(20, 0x00);
  send(data, p, c);
}

void VMReqController::reqSetTarnConnectArgs(const Peripheral& p, std::int64_t minInterval, std::int64_t maxInterval,
                                            std::int64_t latency, std::int64_t timeout, std::int64_t delaytime,
                                            const Characteristic& c) {
  std::vector<std::string> bytes{"67", "0e", "ad"};
  for (auto value : {minInterval, maxInterval, latency, timeout, delaytime}) {
    const auto hex = twobyteHexstringFromInt(value);
    bytes.push_back(hex.substr(2, 2));  // low byte first
    bytes.push_back(hex.substr(0, 2));
  }
  bytes.push_back(checksumWithBytestring(bytes));
  std::string text;
  for (const auto& b : bytes) text += b;
  text += std::string(12, '0');
  send(hexToBytes(text), p, c);
}

void VMReqController::reqTI_JumpToImageA(const Peripheral& p, const Characteristic& c) {
  send(DeviceFrame::make(0xaa, {}), p, c);
}

void VMReqController::setNewBle2Mode(std::int64_t mode, const Peripheral& p, const Characteristic& c) {
  send({static_cast<std::uint8_t>(mode & 0xFF), static_cast<std::uint8_t>((mode >> 8) & 0xFF)}, p, c);
}

std::string VMReqController::twobyteHexstringFromInt(std::int64_t value) {
  if (value < 0 || value >= 0xFFFF) return "0000";
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(4, '0');
  for (int i = 3; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
  return text;
}

std::string VMReqController::checksumWithBytestring(const std::vector<std::string>& bytes) {
  std::int64_t sum = 0;
  for (const auto& b : bytes) sum += DataHandle::DHhexToDec(b);
  return DataHandle::hexadecimalStringFromData({static_cast<std::uint8_t>(sum & 0xFF)});
}

Data VMReqController::hexToBytes(std::string_view hex) { return DataHandle::DHhexToBytes(hex); }
