#include "VMHelper/items/VMItemPoints.h"

#include <cstddef>

#include "VMHelper/format/VMLayoutFormat.h"

plat::Json VMItemPoints::fromLayout(const plat::Json& list) {
  if (!list.is_array()) return plat::Json::array();
  return list;
}

bool VMItemPoints::firstPoint(const plat::Json& points, double& x, double& y) { return pointAt(points, 0, x, y); }

bool VMItemPoints::pointAt(const plat::Json& points, std::int64_t index, double& x, double& y) {
  if (!points.is_array() || index < 0 || static_cast<std::size_t>(index) >= points.size()) return false;
  const plat::Json& point = points[static_cast<std::size_t>(index)];
  x = VMLayoutFormat::real(point, "x");
  y = VMLayoutFormat::real(point, "y");
  return true;
}

plat::Json VMItemPoints::record(double x, double y) { return plat::Json{{"x", x}, {"y", y}}; }

bool VMItemPoints::setPoint(plat::Json& points, float x, float y, std::int32_t index) {
  if (!points.is_array() || index < 0 || static_cast<std::size_t>(index) >= points.size()) return false;
  points[static_cast<std::size_t>(index)] = record(x, y);
  return true;
}

void VMItemPoints::removeLast(plat::Json& points) {
  if (points.is_array() && !points.empty()) points.erase(points.size() - 1);
}
