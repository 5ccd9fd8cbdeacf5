#pragma once
// What a view draws with in `drawRect`: fills, lines, arcs, sectors, images
// and text, in the view's coordinates. The rendering backend implements it;
// no backend type appears here.
#include <string>

#include "platform/foundation/ImageFile.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace plat {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

class GraphicsContext {
 public:
  virtual ~GraphicsContext() = default;

  virtual void fillRect(Rect rect, Color color, double cornerRadius = 0) = 0;
  virtual void strokeRect(Rect rect, Color color, double lineWidth, double cornerRadius = 0) = 0;
  virtual void strokeLine(Point from, Point to, Color color, double lineWidth) = 0;
  // Angles in radians, clockwise from the positive x axis (y grows downwards).
  virtual void strokeArc(Point center, double radius, double startAngle, double endAngle, Color color,
                         double lineWidth) = 0;
  virtual void fillSector(Point center, double radius, double startAngle, double endAngle, Color color) = 0;
  virtual void fillEllipse(Rect rect, Color color) = 0;
  // The PNG scaled into the rectangle; nothing for a missing image.
  virtual void drawImage(const ImageFile* image, Rect rect) = 0;
  // The text on as many lines as `numberOfLines` allows (0: no limit),
  // wrapped at the rectangle's width and centred vertically in it.
  virtual void drawText(const std::string& text, Rect rect, const Font& font, Color color, TextAlignment alignment,
                        int numberOfLines = 1) = 0;
};

}  // namespace plat
