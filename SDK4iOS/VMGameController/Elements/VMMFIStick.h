#pragma once
#include "SDK4iOS/VMGameController/Elements/VMStick.h"

// The sticks of system game controllers: dead zone 0.05.
class VMMFIStick : public VMStick {
 public:
  VMMFIStick();

 protected:
  bool isInDeadZone(float x, float y) const override { return insideSquare(x, y, 0.05f); }
};
