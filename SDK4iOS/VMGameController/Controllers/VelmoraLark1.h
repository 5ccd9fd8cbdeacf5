#pragma once
// The brand's one-hand keyboard with a mouse (TI generation): the 28 keys of
// a keyboard's left hand, under the key ids the converter gives the same
// keys, and the mouse record the converter sends. Reports: mouse (d6), keys
// (81, four key bytes) and both together (9a: mouse record, key bytes).
//
// Its device information ends without the update decision: the keyboard
// takes a firmware update only when the application asks for one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "SDK4iOS/VMGameController/Controllers/GamepadKeys.h"
#include "SDK4iOS/VMGameController/Controllers/MouseReport.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraTiController.h"
#include "SDK4iOS/VMGameController/Elements/VMWheel.h"

class VelmoraLark1 : public VelmoraTiController {
 public:
  // The four key bytes, counted from the first; rows in the order the keys
  // are applied (so the order of one report's events). Bits 7-4 of byte 3
  // are unused.
  static constexpr KeyBit kKeyBits[] = {
      {0, 0, 78},  {0, 1, 79},  {0, 2, 80},  {0, 3, 81},  {0, 4, 82},  {0, 5, 83},  {1, 3, 92},  // ` 1-5 tab
      {1, 2, 93},  {1, 1, 94},  {1, 0, 95},  {0, 7, 96},  {0, 6, 97},  {1, 4, 106},              // q w e r t caps
      {1, 5, 107}, {1, 6, 108}, {1, 7, 109}, {2, 0, 110}, {2, 1, 111},                           // a s d f g
      {2, 7, 119}, {2, 6, 120}, {2, 5, 121}, {2, 4, 122}, {2, 3, 123}, {2, 2, 124},              // shift z-b
      {3, 0, 131}, {3, 1, 132}, {3, 2, 133}, {3, 3, 134},                                        // ctrl win alt space
  };
  static constexpr std::size_t kKeyBytes = 4;
  static_assert(bytesReadBy(kKeyBits) == kKeyBytes);

  // Frame layouts; each report is dropped whole when shorter than its fields.
  static constexpr std::size_t kMouseFirst = 3;
  static constexpr std::size_t kMouseReportBytes = kMouseFirst + MouseReport::kRecordBytes;  // d6
  static constexpr std::size_t kKeyReportFirst = 3;                                          // 81
  static constexpr std::size_t kKeyReportBytes = kKeyReportFirst + kKeyBytes;
  static constexpr std::size_t kCombinedKeys = kMouseReportBytes;  // 9a
  static constexpr std::size_t kCombinedReportBytes = kCombinedKeys + kKeyBytes;

  void initSelf() override;
  void setK2ValueKey_X_Y(const ReceivedBytes& frame) override;
  void setNVex2Key(const ReceivedBytes& frame) override;
  void setLark1Keyvalue(const ReceivedBytes& frame) override;
  // The initial connection check runs this long after set-up, and again this
  // long after the device information.
  static constexpr double kCheckAfterSetUp = 3.0;
  static constexpr double kCheckAfterDeviceInfo = 2.0;

  // Stores the information and tells the delegate; no update decision.
  void setDeviceInfo(const std::shared_ptr<VMDeviceInfoModel>& info) override;

  std::shared_ptr<VMButton> button(std::int64_t keyId) const { return keys_.button(keyId); }

 protected:
  friend class VMController;
  VelmoraLark1() : VelmoraTiController("VelmoraLark1") {}

 private:
  void startInitialCheck(double delay);
  void sendKeyboadKeyValueChange(std::span<const std::uint8_t> bytes, std::size_t first);

  GamepadKeys keys_;
  std::shared_ptr<VMWheel> wheel_;
};
