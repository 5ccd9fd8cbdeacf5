#pragma once
// How a view's content (an image view's image, a button's image) takes its
// place in a rectangle. The platform's numbers.
#include <algorithm>

#include "platform/ui/Geometry.h"

namespace plat {

enum class ContentMode {
  ScaleToFill = 0,
  ScaleAspectFit = 1,
  ScaleAspectFill = 2,
  Redraw = 3,
  Center = 4,
  Top = 5,
  Bottom = 6,
  Left = 7,
  Right = 8,
  TopLeft = 9,
  TopRight = 10,
  BottomLeft = 11,
  BottomRight = 12,
};

// Where content of `size` goes in `rect`: stretched over it (ScaleToFill,
// Redraw), scaled evenly to fit inside it (ScaleAspectFit) or to cover it
// (ScaleAspectFill), both centred, or at its own size at the centre, an edge
// or a corner (it may then reach beyond the rectangle, which the drawing
// clips). Content without a size fills the rectangle.
inline Rect placeContent(ContentMode mode, Size size, Rect rect) {
  if (!(size.width > 0 && size.height > 0)) return rect;
  const double freeX = rect.size.width - size.width, freeY = rect.size.height - size.height;
  auto at = [&](double fx, double fy) { return Rect{{rect.origin.x + freeX * fx, rect.origin.y + freeY * fy}, size}; };
  switch (mode) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw:
      return rect;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
      const double sx = rect.size.width / size.width, sy = rect.size.height / size.height;
      const double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
      const Size scaled{size.width * s, size.height * s};
      return {{rect.center().x - scaled.width / 2, rect.center().y - scaled.height / 2}, scaled};
    }
    case ContentMode::Center:
      return at(0.5, 0.5);
    case ContentMode::Top:
      return at(0.5, 0);
    case ContentMode::Bottom:
      return at(0.5, 1);
    case ContentMode::Left:
      return at(0, 0.5);
    case ContentMode::Right:
      return at(1, 0.5);
    case ContentMode::TopLeft:
      return at(0, 0);
    case ContentMode::TopRight:
      return at(1, 0);
    case ContentMode::BottomLeft:
      return at(0, 1);
    case ContentMode::BottomRight:
      return at(1, 1);
  }
  return rect;
}

}  // namespace plat
