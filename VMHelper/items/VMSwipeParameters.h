#pragma once
// The straight swipe of the swipe key and of the wheel notch that swipes:
// the same members under the same names in both entries ("start_x",
// "start_y", "angle", "speed", "length"). The two items keep the angle in
// different types, so the angle is written as each item gives it.
#include <cstdint>

#include "platform/foundation/Json.h"

struct VMSwipeParameters {
  double startX = 0;
  double startY = 0;
  // Whole degrees.
  std::int32_t angle = 0;
  // At least 1: the swipe must move.
  std::int32_t speed = 1;
  // Points.
  double length = 0;

  static VMSwipeParameters read(const plat::Json& parameters);
  // The members in the entry's order.
  static void write(plat::Json& parameters, double startX, double startY, const plat::Json& angle, std::int32_t speed,
                    double length);
};
