#pragma once
// The TI-generation gamepad with a touch pad and HOME and BACK keys. Its key
// table is fixed (every key active-high). Only the left stick is reported; the
// right stick exists for the layouts but no report drives it. The touch pad
// reports either points (command bf) or movements (command bd), whichever
// mode the registry last asked for; both are decoded whenever they come.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "SDK4iOS/VMGameController/Controllers/GamepadKeys.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraTiController.h"
#include "SDK4iOS/VMGameController/Elements/VMStick.h"
#include "SDK4iOS/VMGameController/Elements/VMTouchpad.h"
#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"

class VelmoraDusk : public VelmoraTiController {
 public:
  // Key report (81): bytes 3 and 4, most significant bit of byte 3 first.
  static constexpr KeyBit kKeyBits[] = {
      {3, 7, VMKeyL2},       {3, 6, VMKeyL1},     {3, 5, VMKeyDpadRight}, {3, 4, VMKeyDpadDown},
      {3, 3, VMKeyDpadLeft}, {3, 2, VMKeyDpadUp}, {3, 1, VMKeyBack},      {3, 0, VMKeyHome},
      {4, 7, VMKeyR2},       {4, 6, VMKeyR1},     {4, 5, VMKeyB},         {4, 4, VMKeyA},
      {4, 3, VMKeyY},        {4, 2, VMKeyX},      {4, 1, VMKeySelect},    {4, 0, VMKeyStart},
  };
  // The pad sends the TI generation's four key bytes; a report cut shorter
  // is dropped whole.
  static constexpr std::size_t kKeyReportBytes = 7;
  static_assert(bytesReadBy(kKeyBits) <= kKeyReportBytes);
  // Stick report (82): left X and Y, signed 16-bit little-endian from byte 3.
  static constexpr std::size_t kStickReportBytes = 7;
  static constexpr std::size_t kStickFirst = 3;
  static constexpr float kStickScale = 0.0078125f;
  // Touch-pad reports: a point in bytes 4 to 6 (two 12-bit coordinates, the
  // high nibbles together in byte 6), a movement in bytes 4 and 5 with the
  // wheel in byte 7.
  static constexpr std::size_t kTouchPadReportBytes = 8;
  // The pad's sensing area in raw units: coordinates outside it clamp to the
  // edge.
  static constexpr int kPadLeft = 300;
  static constexpr int kPadWidth = 1400;
  static constexpr int kPadTop = 260;
  static constexpr int kPadHeight = 1051;

  void initSelf() override;
  // Fixes the key table: every key of the report active-high.
  virtual void setDefaultKeyTable();
  void setTouchPadPoint(const ReceivedBytes& frame) override;
  void setTouchPadOffset(const ReceivedBytes& frame) override;
  // The mode reply carries nothing the model needs: it decodes both kinds.
  void setTouchPadMode(const ReceivedBytes&) override {}
  void setNVex2Key(const ReceivedBytes& frame) override;
  void setNVex2Stick(const ReceivedBytes& frame) override;
  // The sticks whose direction keys this model derives from their events.
  static constexpr bool derivesDirectionKeys(std::int64_t stickId) {
    return stickId == VMStickLeft || stickId == VMStickRight;
  }
  // Passes the event on, then derives the stick-direction keys.
  void onVMEvent(const std::shared_ptr<VMEvent>& event) override;

  std::shared_ptr<VMButton> button(std::int64_t keyId) const { return keys_.button(keyId); }
  const std::shared_ptr<VMTouchpad>& touchpad() const { return touchpad_; }

 protected:
  friend class VMController;
  VelmoraDusk() : VelmoraTiController("VelmoraDusk") {}

 private:
  GamepadKeys keys_;
  std::shared_ptr<VMStick> leftStick_;
  std::shared_ptr<VMStick> rightStick_;
  std::shared_ptr<VMTouchpad> touchpad_;
};
