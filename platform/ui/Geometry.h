#pragma once
// Points, sizes and rectangles in points (the platform's floating-point unit),
// as windows, views, touches and the screen use them.
namespace plat {

struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
  Point operator+(Point o) const { return {x + o.x, y + o.y}; }
  Point operator-(Point o) const { return {x - o.x, y - o.y}; }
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
  double minX() const { return origin.x; }
  double minY() const { return origin.y; }
  double maxX() const { return origin.x + size.width; }
  double maxY() const { return origin.y + size.height; }
  Point center() const { return {origin.x + size.width / 2, origin.y + size.height / 2}; }
  bool isEmpty() const { return size.width <= 0 || size.height <= 0; }
  bool contains(Point p) const {
    return p.x >= origin.x && p.y >= origin.y && p.x < origin.x + size.width && p.y < origin.y + size.height;
  }
  // The rectangle grown by dx and dy on each side (shrunk for negative values).
  Rect insetBy(double dx, double dy) const {
    return {{origin.x + dx, origin.y + dy}, {size.width - 2 * dx, size.height - 2 * dy}};
  }
  Rect offsetBy(double dx, double dy) const { return {{origin.x + dx, origin.y + dy}, size}; }
};

// Insets from the edges of a rectangle, as buttons place their title and image.
struct EdgeInsets {
  double top = 0;
  double left = 0;
  double bottom = 0;
  double right = 0;
  bool operator==(const EdgeInsets&) const = default;
  Rect inset(Rect r) const {
    return {{r.origin.x + left, r.origin.y + top}, {r.size.width - left - right, r.size.height - top - bottom}};
  }
};

}  // namespace plat
