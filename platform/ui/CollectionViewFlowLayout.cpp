#include "platform/ui/CollectionViewFlowLayout.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {
// Items of a third of the width make three to a line, though three thirds
// may add up to a hair more than the width.
constexpr double kFitTolerance = 1e-6;

double sane(double v) { return std::isfinite(v) && v > 0 ? v : 0; }
}  // namespace

CollectionViewFlowLayout::CollectionViewFlowLayout(std::string_view className) : Object(className) {}

long CollectionViewFlowLayout::itemsPerLine(double width) const {
  const double w = sane(itemSize_.width), spacing = sane(interitemSpacing_);
  if (w <= 0) return 0;
  const double fit = std::floor((sane(width) + spacing + kFitTolerance) / (w + spacing));
  // A line holds one item even when the item is wider than the view; and no
  // more than a line can ever need.
  return static_cast<long>(std::clamp(fit, 1.0, 1e6));
}

double CollectionViewFlowLayout::itemPitch(double width) const {
  const long n = itemsPerLine(width);
  const double w = sane(itemSize_.width);
  if (n <= 1) return w;
  // The room left over is shared out between the items of a full line.
  const double gap =
      std::max(sane(interitemSpacing_), (sane(width) - static_cast<double>(n) * w) / static_cast<double>(n - 1));
  return w + gap;
}

double CollectionViewFlowLayout::sectionHeight(long items, double width) const {
  const long n = itemsPerLine(width);
  const double h = sane(itemSize_.height);
  if (n == 0 || h <= 0 || items <= 0) return 0;
  const long lines = (items + n - 1) / n;
  return static_cast<double>(lines) * h + static_cast<double>(lines - 1) * sane(lineSpacing_);
}

Rect CollectionViewFlowLayout::frameOfItem(long item, double width) const {
  const long n = itemsPerLine(width);
  if (n == 0 || item < 0) return {};
  const long line = item / n, column = item % n;
  return Rect::make(static_cast<double>(column) * itemPitch(width),
                    static_cast<double>(line) * (sane(itemSize_.height) + sane(lineSpacing_)), sane(itemSize_.width),
                    sane(itemSize_.height));
}

}  // namespace plat
