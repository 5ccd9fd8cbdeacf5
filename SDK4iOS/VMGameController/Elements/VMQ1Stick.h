#pragma once
#include "SDK4iOS/VMGameController/Elements/VMStick.h"

// The air-mouse stick of the mouse with keypad: dead zone 0.05.
class VMQ1Stick : public VMStick {
 public:
  VMQ1Stick();

 protected:
  bool isInDeadZone(float x, float y) const override { return insideSquare(x, y, 0.05f); }
};
