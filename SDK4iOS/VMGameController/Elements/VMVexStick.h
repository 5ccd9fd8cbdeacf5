#pragma once
#include "SDK4iOS/VMGameController/Elements/VMStick.h"

// The sticks of the first-generation Vex, NVex and Opal pads and the touch pad
// gamepad's left stick: dead zone 0.15.
class VMVexStick : public VMStick {
 public:
  VMVexStick();

 protected:
  bool isInDeadZone(float x, float y) const override { return insideSquare(x, y, 0.15f); }
};
