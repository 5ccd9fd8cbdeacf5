#pragma once
// What a brand controller said about itself when asked (the device-information
// queue) or, for the fff0 protocol, what its information characteristic held.
// Fields it never answered stay at their start values.
#include <cstdint>
#include <string>

#include "platform/runtime/Object.h"

class VMDeviceInfoModel : public plat::Object {
 public:
  VMDeviceInfoModel() : plat::Object("VMDeviceInfoModel") {}

  // Hex digits as the serial-number answer carries them.
  const std::string& serialNumber() const { return serialNumber_; }
  void setSerialNumber(std::string v) { serialNumber_ = std::move(v); }
  const std::string& clientType() const { return clientType_; }
  void setClientType(std::string v) { clientType_ = std::move(v); }
  // One byte as two hex digits.
  const std::string& controllChip() const { return controllChip_; }
  void setControllChip(std::string v) { controllChip_ = std::move(v); }
  // "major.minor" in decimal, e.g. "3.9".
  const std::string& firmwareVersion() const { return firmwareVersion_; }
  void setFirmwareVersion(std::string v) { firmwareVersion_ = std::move(v); }
  const std::string& btfirwareVersion() const { return btfirwareVersion_; }
  void setBtfirwareVersion(std::string v) { btfirwareVersion_ = std::move(v); }
  const std::string& communicationsProtocolVersion() const { return communicationsProtocolVersion_; }
  void setCommunicationsProtocolVersion(std::string v) { communicationsProtocolVersion_ = std::move(v); }
  bool forceUpdate() const { return forceUpdate_; }
  void setForceUpdate(bool v) { forceUpdate_ = v; }
  // "A" or "B".
  const std::string& ti_currentImage() const { return ti_currentImage_; }
  void setTi_currentImage(std::string v) { ti_currentImage_ = std::move(v); }
  // 0 when the device's two copies of the checksum disagreed.
  std::int64_t ti_checksumA() const { return ti_checksumA_; }
  void setTi_checksumA(std::int64_t v) { ti_checksumA_ = v; }
  std::int64_t ti_checksumB() const { return ti_checksumB_; }
  void setTi_checksumB(std::int64_t v) { ti_checksumB_ = v; }

 private:
  std::string serialNumber_;
  std::string clientType_;
  std::string controllChip_;
  std::string firmwareVersion_;
  std::string btfirwareVersion_;
  std::string communicationsProtocolVersion_;
  bool forceUpdate_ = false;
  std::string ti_currentImage_;
  std::int64_t ti_checksumA_ = 0;
  std::int64_t ti_checksumB_ = 0;
};
