#pragma once
// A font as labels and buttons carry it: the system font unless named, a
// size in points, bold or not. Rendering maps it to the CJK-capable face.
#include <string>

namespace plat {

struct Font {
  std::string name;  // empty: the system font
  double pointSize = 17;
  bool bold = false;
  bool operator==(const Font&) const = default;

  static Font systemFontOfSize(double size) { return {{}, size, false}; }
  static Font boldSystemFontOfSize(double size) { return {{}, size, true}; }
};

}  // namespace plat
