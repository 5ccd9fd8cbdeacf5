#pragma once
// A colour as views and layers carry it: red, green, blue and alpha from 0 to 1.
namespace plat {

struct Color {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 0;
  bool operator==(const Color&) const = default;

  // From the 0..255 components that the editor's look is written in.
  static constexpr Color rgb(int r, int g, int b, double a = 1.0) { return {r / 255.0, g / 255.0, b / 255.0, a}; }
  static constexpr Color white(double w, double a = 1.0) { return {w, w, w, a}; }
  static constexpr Color clear() { return {}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color whiteColor() { return {1, 1, 1, 1}; }
  static constexpr Color redColor() { return {1, 0, 0, 1}; }
  Color withAlpha(double a) const { return {red, green, blue, a}; }
};

}  // namespace plat
