#pragma once
// Points, sizes and rectangles in points (the platform's floating-point unit),
// as windows, views, touches and the screen use them.
namespace plat {

struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  double width = 0;
  double height = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  Point origin;
  Size size;
  bool operator==(const Rect&) const = default;

  static Rect make(double x, double y, double width, double height) { return {{x, y}, {width, height}}; }
  // The same size at the origin: what a view's or window's bounds are.
  Rect atZero() const { return {{0, 0}, size}; }
  bool contains(Point p) const {
    return p.x >= origin.x && p.y >= origin.y && p.x < origin.x + size.width && p.y < origin.y + size.height;
  }
};

}  // namespace plat
