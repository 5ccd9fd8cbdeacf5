#pragma once
#include "SDK4iOS/VMGameController/Elements/VMStick.h"

// The sticks of the TI-generation gamepads: dead zone 0.13.
class VMNVex2Stick : public VMStick {
 public:
  VMNVex2Stick();

 protected:
  bool isInDeadZone(float x, float y) const override { return insideSquare(x, y, 0.13f); }
};
