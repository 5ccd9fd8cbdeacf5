#pragma once
// The device's main screen. It belongs to the device, not to the app process,
// so it hangs on the world and outlives process restarts.
#include <memory>

#include "platform/runtime/Object.h"
#include "platform/ui/Geometry.h"

namespace plat {

class World;

class Screen : public Object {
 public:
  // A screen whose bounds are `size` points now; it is landscape when the
  // width is the longer side.
  explicit Screen(Size size = {812, 375}, double scale = 3.0);

  // The main screen of the current world; a default phone screen in landscape
  // when none was set.
  static std::shared_ptr<Screen> mainScreen();
  // Its bounds, without taking a reference: every press asks for them.
  static Rect mainScreenBounds();
  static void setMainScreen(World& world, std::shared_ptr<Screen> screen);

  // In points, at the origin, in the current interface orientation.
  Rect bounds() const { return Rect{{0, 0}, size_}; }
  double scale() const { return scale_; }
  bool isLandscape() const { return size_.width > size_.height; }
  // Turns the bounds so that the longer side is the width (landscape) or the height.
  void setLandscape(bool landscape);

 private:
  Size size_;
  double scale_;
};

}  // namespace plat
