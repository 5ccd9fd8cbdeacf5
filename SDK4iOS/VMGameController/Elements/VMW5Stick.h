#pragma once
#include "SDK4iOS/VMGameController/Elements/VMStick.h"

// The sticks of the W5 and the touch pad gamepad's right stick: no dead zone.
class VMW5Stick : public VMStick {
 public:
  VMW5Stick();

 protected:
  // Only an exact (0, 0) is the centre.
  bool isInDeadZone(float x, float y) const override { return x == 0 && y == 0; }
};
