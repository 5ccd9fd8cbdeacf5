#pragma once
// Renders view trees to pictures: each view's background (rounded by its
// layer's corner radius), its own drawing, its subviews (clipped when the
// layer masks to bounds) and its border, with its alpha; hidden views are
// left out. Text uses the CJK-capable system face, so Chinese texts show.
#include <filesystem>
#include <functional>

#include "platform/ui/render/Picture.h"

namespace plat {

class GraphicsContext;
class View;

class Renderer {
 public:
  // The view and its subviews, at its own size, `scale` pixels per point.
  static Picture renderView(View& view, double scale = 1.0);
  // The main screen: every visible window, back to front, at its screen place.
  static Picture renderScreen(double scale = 1.0);
  // The same, with `over` drawing on top of every window in screen points.
  static Picture renderScreen(double scale, const std::function<void(GraphicsContext&)>& over);
  // The face that stands for the system font.
  static constexpr const char* kSystemFontFamily = "WenQuanYi Micro Hei";
};

}  // namespace plat
