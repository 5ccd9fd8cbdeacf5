#pragma once
// The Fern with two more keys, L3 and X, in the raw pad report.
#include "SDK4iOS/VMGameController/Controllers/VelmoraFern.h"

class VelmoraWisp : public VelmoraFern {
 public:
  // The Fern's keys, then bit 7 L3 and bit 6 X of byte 2.
  static constexpr KeyBit kPadBits[] = {{2, 4, VMKeyL1}, {2, 5, VMKeyL2}, {2, 7, VMKeyL3}, {2, 6, VMKeyX}};
  static_assert(bytesReadBy(kPadBits) <= kPadReportBytes);

  void subInit() override;
  void setGamepadValue(const ReceivedBytes& hex) override;

 protected:
  friend class VMController;
  VelmoraWisp() : VelmoraFern("VelmoraWisp") {}
};
