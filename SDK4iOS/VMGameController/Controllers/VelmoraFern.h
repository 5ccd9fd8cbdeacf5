#pragma once
// The one-hand pad of the new BLE 2 mode: left stick, L1 and L2. Its input
// comes mostly as raw pad reports from the pad characteristic, unframed (X
// and Y as signed bytes, then key bits); framed key and stick reports are
// decoded too. Its device information is read once from the device, so it
// runs no device-information queue.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "SDK4iOS/VMGameController/Controllers/GamepadKeys.h"
#include "SDK4iOS/VMGameController/Controllers/VMNewBle2Controller.h"
#include "SDK4iOS/VMGameController/Elements/VMStick.h"
#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"

class VelmoraFern : public VMNewBle2Controller {
 public:
  // Raw pad report: bytes 0 and 1 the stick, the keys in byte 2.
  static constexpr KeyBit kPadBits[] = {{2, 4, VMKeyL1}, {2, 5, VMKeyL2}};
  // The pad always sends four bytes; fewer are a cut report, dropped whole.
  static constexpr std::size_t kPadReportBytes = 4;
  static_assert(bytesReadBy(kPadBits) <= kPadReportBytes);
  // Framed key report (81): byte 3, logged as the bit string of bytes 3 to 6.
  static constexpr KeyBit kKeyBits[] = {{3, 7, VMKeyL2}, {3, 6, VMKeyL1}};
  static constexpr std::size_t kKeyReportBytes = 7;
  // Framed stick report (82): left X and Y, signed 16-bit little-endian.
  static constexpr std::size_t kStickReportBytes = 7;
  static constexpr std::size_t kStickFirst = 3;
  // Both report kinds count 128 steps to full deflection.
  static constexpr float kStickScale = 0.0078125f;

  // Nothing to ask: the device information is read from its characteristic.
  void reqDeviceInfo() override {}
  void subInit() override;
  void setGamepadValue(const ReceivedBytes& hex) override;
  void setNVex2Key(const ReceivedBytes& frame) override;
  void setNVex2Stick(const ReceivedBytes& frame) override;
  // Only the left stick has direction keys on this pad (and on the Wisp).
  static constexpr bool derivesDirectionKeys(std::int64_t stickId) { return stickId == VMStickLeft; }
  // Passes the event on, then derives the left-stick direction keys.
  void onVMEvent(const std::shared_ptr<VMEvent>& event) override;

  std::shared_ptr<VMButton> button(std::int64_t keyId) const { return keys_.button(keyId); }

 protected:
  friend class VMController;
  explicit VelmoraFern(std::string_view className = "VelmoraFern") : VMNewBle2Controller(className) {}

  // Makes the elements of the Fern and these extra keys.
  void makeElements(std::span<const std::int64_t> extraKeys);
  // Stick first, then the keys of the table.
  void decodePadReport(const ReceivedBytes& hex, std::span<const KeyBit> keyBits);

 private:
  GamepadKeys keys_;
  std::shared_ptr<VMStick> leftStick_;
};
