#pragma once
// The TI-generation full gamepad: two sticks and every key of the pad, the
// stick clicks included. Its key table is fixed (every key active-high), so
// it never asks the device for one. The pad sends keys (command 81) and
// sticks (command 82) in reports of their own; the stick-direction keys are
// derived from the stick events.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "SDK4iOS/VMGameController/Controllers/GamepadKeys.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraTiController.h"
#include "SDK4iOS/VMGameController/Elements/VMStick.h"
#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"

class VelmoraNVex2 : public VelmoraTiController {
 public:
  // Key report: the pad's key bits in bytes 3 to 6, in the order of the bit
  // string (most significant bit of byte 3 first).
  static constexpr KeyBit kKeyBits[] = {
      {3, 7, VMKeyDpadRight}, {3, 6, VMKeyDpadLeft}, {3, 5, VMKeyDpadDown}, {3, 4, VMKeyDpadUp},
      {3, 2, VMKeySelect},    {4, 2, VMKeyL2},       {4, 1, VMKeyL1},       {4, 0, VMKeyL3},
      {5, 7, VMKeyR3},        {5, 6, VMKeyA},        {5, 5, VMKeyY},        {5, 4, VMKeyB},
      {5, 3, VMKeyX},         {5, 0, VMKeyStart},    {6, 1, VMKeyR2},       {6, 0, VMKeyR1},
  };
  // Key and stick reports: the frame up to the last byte read. The pad sends
  // all four key bytes; a shorter report is cut and dropped whole.
  static constexpr std::size_t kKeyReportBytes = 7;
  static_assert(bytesReadBy(kKeyBits) <= kKeyReportBytes);
  // Signed 16-bit little-endian left X, left Y, right X, right Y from byte 3.
  static constexpr std::size_t kStickReportBytes = 11;
  static constexpr std::size_t kStickFirst = 3;
  // Stick values count 128 steps to full deflection; stronger readings are
  // left to the stick's clamp to the unit circle.
  static constexpr float kStickScale = 0.0078125f;

  void initSelf() override;
  // Fixes the key table: every key of the report active-high.
  virtual void initKeyTable();
  void setNVex2Key(const ReceivedBytes& frame) override;
  void setNVex2Stick(const ReceivedBytes& frame) override;
  // The sticks whose direction keys this model derives from their events.
  static constexpr bool derivesDirectionKeys(std::int64_t stickId) {
    return stickId == VMStickLeft || stickId == VMStickRight;
  }
  // Passes the event on, then derives the stick-direction keys.
  void onVMEvent(const std::shared_ptr<VMEvent>& event) override;

  std::shared_ptr<VMButton> button(std::int64_t keyId) const { return keys_.button(keyId); }

 protected:
  friend class VMController;
  VelmoraNVex2() : VelmoraTiController("VelmoraNVex2") {}

 private:
  GamepadKeys keys_;
  std::shared_ptr<VMStick> leftStick_;
  std::shared_ptr<VMStick> rightStick_;
};
