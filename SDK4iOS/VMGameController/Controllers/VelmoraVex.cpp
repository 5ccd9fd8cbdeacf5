#include "SDK4iOS/VMGameController/Controllers/VelmoraVex.h"

#include "SDK4iOS/VMGameController/Elements/VMVexStick.h"

namespace {
// Bit position -> key id: L3 R3, then the W5's order (R1 up right down L1 L2
// start select left A Y B X R2, left stick left right up down, right stick
// left right up down).
constexpr VelmoraW5::KeyBitOrder kVexBits = {10, 13, 11, 0,  3,  1,  8,  9,  14, 15, 2,  4,
                                             7,  5,  6,  12, 18, 19, 16, 17, 22, 23, 20, 21};
}  // namespace

void VelmoraVex::initSelf() {
  isRecivedKeyTable_ = false;
  setControllerName("VelmoraVex");
  setConnectType("VMBLE_30");
  makeButtons(kVexBits);
  VexStick_left = std::make_shared<VMVexStick>();
  VexStick_right = std::make_shared<VMVexStick>();
  adoptStick(*VexStick_left, 0);
  adoptStick(*VexStick_right, 1);
  subInit();
}

const VelmoraW5::KeyBitOrder& VelmoraVex::keyBitOrder() const { return kVexBits; }
