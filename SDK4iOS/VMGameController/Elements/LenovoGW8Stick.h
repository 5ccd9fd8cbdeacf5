#pragma once
#include "SDK4iOS/VMGameController/Elements/VMStick.h"

// The sticks of the GW8 pad: dead zone 0.01.
class LenovoGW8Stick : public VMStick {
 public:
  LenovoGW8Stick();

 protected:
  bool isInDeadZone(float x, float y) const override { return insideSquare(x, y, 0.01f); }
};
