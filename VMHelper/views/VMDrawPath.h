#pragma once
// One stroke of the gesture recorder: a path that knows the colour it is
// drawn in. A finger's stroke starts red; the recorder turns its replayed
// paths green when it draws them.
#include "platform/ui/Color.h"
#include "platform/ui/GraphicsContext.h"

class VMDrawPath : public plat::Path {
 public:
  static constexpr double kLineWidth = 5;

  plat::Color pathColor() const { return pathColor_; }
  void setPathColor(plat::Color color) { pathColor_ = color; }
  double lineWidth() const { return lineWidth_; }

 private:
  plat::Color pathColor_ = plat::Color::redColor();
  double lineWidth_ = kLineWidth;
};
