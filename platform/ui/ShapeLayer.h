#pragma once
// A layer that draws one path: filled, then stroked (with a dash pattern if
// given), in its own bounds' coordinates, over its contents if it has any.
// It sits in the layer of a view it was added to, centred on its position
// there (the platform's anchor in the middle).
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Sublayer.h"

namespace plat {

class ShapeLayer : public Sublayer {
 public:
  const Path& path() const { return path_; }
  void setPath(Path path) { path_ = std::move(path); }
  // The platform's defaults: filled black, not stroked, lines one point wide.
  Color fillColor() const { return fillColor_; }
  void setFillColor(Color color) { fillColor_ = color; }
  Color strokeColor() const { return strokeColor_; }
  void setStrokeColor(Color color) { strokeColor_ = color; }
  double lineWidth() const { return lineWidth_; }
  void setLineWidth(double width) { lineWidth_ = width; }
  // Lengths of drawn and left-out stretches in points, alternating; empty draws the line whole.
  const std::vector<double>& lineDashPattern() const { return lineDashPattern_; }
  void setLineDashPattern(std::vector<double> pattern) { lineDashPattern_ = std::move(pattern); }

  void drawContent(GraphicsContext& context) const override {
    if (fillColor_.alpha > 0) context.fillPath(path_, fillColor_);
    if (strokeColor_.alpha > 0 && lineWidth_ > 0) context.strokePath(path_, strokeColor_, lineWidth_, lineDashPattern_);
  }

 private:
  Path path_;
  Color fillColor_ = Color::black();
  Color strokeColor_ = Color::clear();
  double lineWidth_ = 1;
  std::vector<double> lineDashPattern_;
};

}  // namespace plat
