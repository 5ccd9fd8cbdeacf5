#pragma once
// The sticks of pads on the HID keyboard channel. Their values arrive ready
// scaled (-1..1) from the key-code messages, so the element keeps its own
// rules: readings outside -1..1 are ignored, the dead zone is 0.05 (the axis
// values 77 to 84) and a change smaller than 0.0001 on both axes is no change.
#include <cstdint>

#include "SDK4iOS/VMGameController/Elements/VMStick.h"

class VMHidDeviceStick : public VMStick {
 public:
  VMHidDeviceStick();
  void initSelf() override;

  float value1() const { return value1_; }
  float value2() const { return value2_; }
  bool center() const { return center_; }

  // x to the right, y downward.
  void setValue1(float x, float y);

 protected:
  bool isInDeadZone(float x, float y) const override { return insideSquare(x, y, 0.05f); }

 private:
  float value1_ = 0;
  float value2_ = 0;
  // NO at first, so the first centred reading of a fresh stick sends nothing:
  // (0, 0) is no change from its start values.
  bool center_ = false;
};
