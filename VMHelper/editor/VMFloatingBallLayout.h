#pragma once
// The floating ball's sizes and durations: phone values, or tablet values
// when the device reports the tablet idiom. W and H are the longer and the
// shorter side of the main screen: the ball is always laid out in landscape.
#include "platform/ui/Geometry.h"

class VMFloatingBallLayout {
 public:
  static double itemImageWidth();
  static double itemMinImageWidth();
  static double margin() { return 2.0; }
  static double cornerRadius() { return 14.0; }
  static double inactiveAlpha() { return 0.4; }
  static double animationDuration() { return 0.25; }
  static double activeDuration() { return 4.0; }
  static int maxCount() { return 8; }
  static plat::Rect contentViewSpreadFrame();
  static double itemWidth();
  static plat::Point cotentViewDefaultPoint();
  // (W, H).
  static plat::Size landscapeScreenSize();
};
