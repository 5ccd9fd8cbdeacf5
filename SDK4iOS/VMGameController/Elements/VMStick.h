#pragma once
// An analog stick. Readings arrive scaled to -1..1 per axis. A reading inside
// the dead zone (a square tested strictly on the raw values, before anything
// else) becomes (0, 0) and "centre"; any other reading is clamped to the unit
// circle. Only changes are sent; since the comparison is with the last sent
// (clamped) values, a reading outside the circle that repeats is sent again.
//
// The subclasses differ only in the dead zone, after the controller families:
//   VMStick, VMVexStick 0.15   VMNVex2Stick 0.13   VMQ1Stick, VMMFIStick 0.05
//   LenovoGW8Stick 0.01        VMW5Stick: centre only at exactly (0, 0)
#include <array>
#include <cstdint>
#include <string_view>

#include "SDK4iOS/VMGameController/Elements/VMElement.h"

class VMStick : public VMElement {
 public:
  VMStick();
  void initSelf() override;

  float value1() const { return value1_; }
  float value2() const { return value2_; }
  bool center() const { return center_; }
  // The stick id. A stick whose id lies outside the stick id space sends nothing.
  std::int64_t type() const { return type_; }
  void setType(std::int64_t type) { type_ = type; }

  // x to the right, y downward. Readings that are not finite numbers are ignored.
  void setValue1(float x, float y);
  // The point clamped to the unit circle.
  std::array<float, 2> makeToCircle(float x, float y) const;

 protected:
  explicit VMStick(std::string_view className);
  virtual bool isInDeadZone(float x, float y) const;
  // Strict on both sides: |x| < d and |y| < d, compared in 32-bit floats.
  static bool insideSquare(float x, float y, float d) { return x < d && x > -d && y < d && y > -d; }

 private:
  float value1_ = 0;
  float value2_ = 0;
  bool center_ = true;
  std::int64_t type_ = 0;
};
