#pragma once
// The point list of the divided click items: point records {"x", "y"} in
// screen points, edited by the settings panel (count) and by the editor (one
// point's button dragged). Both items keep their own position on the list's
// first point, so that the editor's main button sits on it.
//
// The panels keep two points at least and the editor passes the index of a
// point button it shows, but a list read from a layout may be shorter than
// either believes: an index outside the list, or an empty list, changes
// nothing rather than reading or writing past its end.
#include <cstdint>

#include "platform/foundation/Json.h"

class VMItemPoints {
 public:
  // The records of a layout's list as it holds them; an empty list for
  // anything that is no list.
  static plat::Json fromLayout(const plat::Json& list);
  // The first point's x and y, or nothing for an empty list.
  static bool firstPoint(const plat::Json& points, double& x, double& y);
  // The x and y of the point at `index`, or nothing (NO) outside the list.
  static bool pointAt(const plat::Json& points, std::int64_t index, double& x, double& y);
  static plat::Json record(double x, double y);
  // NO (nothing changed) for an index outside the list.
  static bool setPoint(plat::Json& points, float x, float y, std::int32_t index);
  static void removeLast(plat::Json& points);
};
