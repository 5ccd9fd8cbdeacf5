#pragma once
// The W5 with stick clicks L3 and R3, which take the first two bits of the
// key table and report and push every other key two places back. Its sticks
// have a dead zone; it leaves the W5's sticks unset.
#include "SDK4iOS/VMGameController/Controllers/VelmoraW5.h"

class VelmoraVex : public VelmoraW5 {
 public:
  // L3 R3, then the W5's order (R1 up right down L1 L2 start select left A Y
  // B X R2, left stick left right up down, right stick left right up down).
  static constexpr KeyBitOrder kKeyBitOrder = {10, 13, 11, 0,  3,  1,  8,  9,  14, 15, 2,  4,
                                               7,  5,  6,  12, 18, 19, 16, 17, 22, 23, 20, 21};

  void initSelf() override;
  // The last step of the set-up: where the models sold under another name set it.
  virtual void subInit() {}

 protected:
  friend class VMController;
  explicit VelmoraVex(std::string_view className = "VelmoraVex") : VelmoraW5(className) {}

  const KeyBitOrder& keyBitOrder() const override;
  VMStick* leftStick() const override { return VexStick_left.get(); }
  VMStick* rightStick() const override { return VexStick_right.get(); }

  std::shared_ptr<VMStick> VexStick_left;
  std::shared_ptr<VMStick> VexStick_right;
};
