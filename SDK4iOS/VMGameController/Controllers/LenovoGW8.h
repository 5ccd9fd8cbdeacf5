#pragma once
// The GW8 gamepad of the maker Lenovo (BLE device type 3). It speaks no framed
// protocol: every notified value of its report characteristic is one raw
// report, which this model decodes itself, so it has no protocol engine and
// the device record never points back to it. The registry keeps it in its
// Lenovo list and hands it the values of its record.
//
// Report (raw bytes; bytes 0-2, 8, 10 and 12 are not read):
//   3, 4   16 key bits, most significant bit first (table below)
//   5, 6   the triggers L2 and R2, 0..255, pressed from 128 up
//   7, 9   left stick x, y      11, 13  right stick x, y   (128 = centre)
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "SDK4iOS/VMGameController/BLE/VMNewBLEDevice.h"
#include "SDK4iOS/VMGameController/Controllers/GamepadKeys.h"
#include "SDK4iOS/VMGameController/Controllers/SuperController.h"
#include "SDK4iOS/VMGameController/Controllers/VMControllerDelegate.h"
#include "SDK4iOS/VMGameController/Elements/VMElementDelegate.h"
#include "SDK4iOS/VMGameController/Elements/VMStick.h"

class LenovoGW8 : public SuperController, public VMElementDelegate, public std::enable_shared_from_this<LenovoGW8> {
 public:
  // Bit positions of the key bytes, counted from the most significant bit of
  // byte 3: 0 R3, 1 L3, 2 select, 3 start, 4 right, 5 left, 6 down, 7 up,
  // 8 R1, 9 L1, 10 Y, 11 X, 12 B, 13 A, 14 (unused), 15 function key. Rows
  // in the order the pad's keys are applied, so the order of one report's
  // events; `byte` counts from byte 3.
  static constexpr KeyBit kKeyBits[] = {
      {1, 7, 11}, {0, 0, 0},  {0, 3, 3},
      {0, 1, 1},  {1, 6, 8},              // R1 up right down L1
      {0, 4, 14}, {0, 5, 15}, {0, 2, 2},  // start select left
      {1, 2, 4},  {1, 5, 7},  {1, 3, 5},
      {1, 4, 6},                                         // A Y B X
      {0, 6, 10}, {0, 7, 13}, {1, 0, VMKeyGW8Function},  // L3 R3 function
  };
  static constexpr std::size_t kKeysFirst = 3;
  static constexpr std::size_t kKeyBytes = 2;
  static_assert(bytesReadBy(kKeyBits) == kKeyBytes);
  static constexpr std::size_t kTriggersFirst = 5;  // L2, R2
  static constexpr std::size_t kLeftStickX = 7;
  static constexpr std::size_t kLeftStickY = 9;
  static constexpr std::size_t kRightStickX = 11;
  static constexpr std::size_t kRightStickY = 13;
  // A report shorter than this is dropped whole.
  static constexpr std::size_t kReportBytes = kRightStickY + 1;

  static std::shared_ptr<LenovoGW8> create(const std::shared_ptr<VMNewBLEDevice>& device);

  void initSelf();
  // One notified value as it came; the characteristic is not looked at.
  void recvBLEData(const plat::ble::Data& data, const std::string& characteristicUUID);
  // The pad answers no requests.
  void reqDeviceInfo() {}
  // Four hex digits: the two key bytes. Other text leaves the keys as they are.
  void setNormalKeyValue(std::string_view hex);
  // Four hex digits: the L2 and R2 trigger bytes.
  void setTriggerKeyValue(std::string_view hex);
  // Two 2-digit hex texts (x, y) of one stick.
  void setLeftStickValue(std::string_view x, std::string_view y);
  void setRightStickValue(std::string_view x, std::string_view y);

  // VMElementDelegate: stamps the event with this connection's uuid.
  void onVMEvent(const std::shared_ptr<VMEvent>& event) override;

  const std::shared_ptr<VMNewBLEDevice>& device() const { return device_; }
  void setDevice(std::shared_ptr<VMNewBLEDevice> device) { device_ = std::move(device); }
  std::shared_ptr<VMControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<VMControllerDelegate> delegate) { delegate_ = std::move(delegate); }
  // The key with this id, or null where the model has none.
  std::shared_ptr<VMButton> button(std::int64_t keyId) const { return keys_.button(keyId); }

 private:
  LenovoGW8() : SuperController("LenovoGW8") {}
  void initWithDevice(const std::shared_ptr<VMNewBLEDevice>& device);

  std::shared_ptr<VMNewBLEDevice> device_;
  std::weak_ptr<VMControllerDelegate> delegate_;
  GamepadKeys keys_;
  std::shared_ptr<VMStick> GW8Stick_left;
  std::shared_ptr<VMStick> GW8Stick_right;
};
