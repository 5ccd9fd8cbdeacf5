#pragma once
// What a view draws with in `drawRect`: fills, lines, paths, arcs, sectors,
// gradients, images and text, in the view's coordinates. The rendering
// backend implements it; no backend type appears here.
#include <algorithm>
#include <cstddef>
#include <numbers>
#include <string>
#include <vector>

#include "platform/foundation/ImageFile.h"
#include "platform/ui/Color.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace plat {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

// Where a text that does not fit its lines loses what it cannot show: at its
// end, or in the middle of its last line, so that its start and its end show
// (a key name cut so still tells which key it is). An ellipsis stands for the
// cut, at a character. A text of more paragraphs than lines keeps its first
// ones whatever the mode: the middle cut is for one-line names.
enum class LineBreakMode { TruncatingTail = 0, TruncatingMiddle = 1 };

// An outline built of straight lines and arcs, kept as data so that a view can
// build it once and the backend replays it.
class Path {
 public:
  enum class Kind { Move, Line, Arc, Close };
  struct Element {
    Kind kind;
    Point point;  // Move and Line: the point; Arc: the centre
    double radius = 0;
    double startAngle = 0;
    double endAngle = 0;
    bool operator==(const Element&) const = default;
  };

  void moveTo(Point p) { elements_.push_back({Kind::Move, p}); }
  void lineTo(Point p) { elements_.push_back({Kind::Line, p}); }
  // Clockwise from `startAngle` to `endAngle` (radians, y downwards), joined
  // to the current point by a straight line.
  void addArc(Point center, double radius, double startAngle, double endAngle) {
    elements_.push_back({Kind::Arc, center, radius, startAngle, endAngle});
  }
  void close() { elements_.push_back({Kind::Close, {}}); }
  // The outline of the rectangle with its corners rounded clockwise from the
  // top left; a radius of half the shorter side makes a square a circle.
  static Path roundedRect(Rect rect, double radius) {
    radius = std::clamp(radius, 0.0, std::min(rect.size.width, rect.size.height) / 2);
    const double x0 = rect.minX(), y0 = rect.minY(), x1 = rect.maxX(), y1 = rect.maxY();
    Path path;
    path.moveTo({x0 + radius, y0});
    path.addArc({x1 - radius, y0 + radius}, radius, -std::numbers::pi / 2, 0);
    path.addArc({x1 - radius, y1 - radius}, radius, 0, std::numbers::pi / 2);
    path.addArc({x0 + radius, y1 - radius}, radius, std::numbers::pi / 2, std::numbers::pi);
    path.addArc({x0 + radius, y0 + radius}, radius, std::numbers::pi, 3 * std::numbers::pi / 2);
    path.close();
    return path;
  }
  // Lines through the points in order; nothing for an empty list.
  static Path polyline(const std::vector<Point>& points) {
    Path path;
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (i == 0)
        path.moveTo(points[i]);
      else
        path.lineTo(points[i]);
    }
    return path;
  }

  const std::vector<Element>& elements() const { return elements_; }
  bool isEmpty() const { return elements_.empty(); }

 private:
  std::vector<Element> elements_;
};

class GraphicsContext {
 public:
  virtual ~GraphicsContext() = default;

  virtual void fillRect(Rect rect, Color color, double cornerRadius = 0) = 0;
  // The line lies inside the rectangle. `dash` alternates the lengths of
  // drawn and left-out stretches along the outline, in points, starting at
  // the top left; empty draws it whole.
  virtual void strokeRect(Rect rect, Color color, double lineWidth, double cornerRadius = 0,
                          const std::vector<double>& dash = {}) = 0;
  virtual void strokeLine(Point from, Point to, Color color, double lineWidth) = 0;
  // Round joins, so a polyline with sharp turns keeps its width.
  virtual void strokePath(const Path& path, Color color, double lineWidth, const std::vector<double>& dash = {}) = 0;
  virtual void fillPath(const Path& path, Color color) = 0;
  // Angles in radians, clockwise from the positive x axis (y grows downwards).
  virtual void strokeArc(Point center, double radius, double startAngle, double endAngle, Color color,
                         double lineWidth) = 0;
  virtual void fillSector(Point center, double radius, double startAngle, double endAngle, Color color) = 0;
  virtual void fillEllipse(Rect rect, Color color) = 0;
  // The disc of `radius` around `center`, `inner` at the centre fading evenly
  // to `outer` at the rim.
  virtual void fillRadialGradient(Point center, double radius, Color inner, Color outer) = 0;
  // The image scaled into the rectangle; nothing for a missing image.
  virtual void drawImage(const ImageFile* image, Rect rect) = 0;
  // The image placed in the rectangle by `mode` (see placeContent; its own
  // size is in points at the main screen's scale) and cut at the rectangle.
  virtual void drawImage(const ImageFile* image, Rect rect, ContentMode mode) = 0;
  // The text on as many lines as `numberOfLines` allows (0: as many as the
  // rectangle holds), wrapped at the rectangle's width, cut by `mode` and
  // centred vertically in it.
  virtual void drawText(const std::string& text, Rect rect, const Font& font, Color color, TextAlignment alignment,
                        int numberOfLines = 1, LineBreakMode mode = LineBreakMode::TruncatingTail) = 0;
};

}  // namespace plat
