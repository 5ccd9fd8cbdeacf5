#include "tools/bundle-images/Glyphs.h"

#include <cmath>
#include <string>
#include <vector>

namespace glyphs {

namespace {

using plat::Color;
using plat::GraphicsContext;
using plat::Point;

constexpr double kDegree = M_PI / 180;
// The record dot of a recorded gesture is red whatever the ink.
constexpr Color kRecordRed = Color::rgb(240, 64, 64);

// A line with round ends, `width` a fraction of the frame.
void line(GraphicsContext& c, const Frame& f, double u0, double v0, double u1, double v1, double width, Color ink) {
  const Point a = f.at(u0, v0), b = f.at(u1, v1);
  const double w = f.len(width);
  c.strokeLine(a, b, ink, w);
  c.fillEllipse(plat::Rect::make(a.x - w / 2, a.y - w / 2, w, w), ink);
  c.fillEllipse(plat::Rect::make(b.x - w / 2, b.y - w / 2, w, w), ink);
}

void dot(GraphicsContext& c, const Frame& f, double u, double v, double r, Color ink) {
  c.fillEllipse(f.around(u, v, r), ink);
}

void ring(GraphicsContext& c, const Frame& f, double u, double v, double r, double width, Color ink) {
  c.strokeArc(f.at(u, v), f.len(r), 0, 2 * M_PI, ink, f.len(width));
}

// An arc of radius r round (u, v) from `from` to `to` degrees, clockwise.
void arc(GraphicsContext& c, const Frame& f, double u, double v, double r, double from, double to, double width,
         Color ink) {
  c.strokeArc(f.at(u, v), f.len(r), from * kDegree, to * kDegree, ink, f.len(width));
}

// A filled triangle with its tip at `tip`, pointing `angle` degrees
// (clockwise from the right), `size` long.
void head(GraphicsContext& c, Point tip, double angle, double size, Color ink) {
  const double a = angle * kDegree, back = 2.5;  // 2.5 rad either side: a head about 70 degrees wide
  plat::Path p;
  p.moveTo(tip);
  p.lineTo({tip.x + size * std::cos(a + back), tip.y + size * std::sin(a + back)});
  p.lineTo({tip.x + size * std::cos(a - back), tip.y + size * std::sin(a - back)});
  p.close();
  c.fillPath(p, ink);
}

// An arrow head at the end of an arc drawn clockwise to `to` degrees.
void arcHead(GraphicsContext& c, const Frame& f, double u, double v, double r, double to, double size, Color ink) {
  const Point centre = f.at(u, v);
  const Point end{centre.x + f.len(r) * std::cos(to * kDegree), centre.y + f.len(r) * std::sin(to * kDegree)};
  head(c, end, to + 90, f.len(size), ink);
}

void text(GraphicsContext& c, const std::string& s, plat::Rect r, double size, Color ink) {
  c.drawText(s, r, plat::Font::boldSystemFontOfSize(size), ink, plat::TextAlignment::Center);
}

// A numbered dot: filled with the number cut out, or a ring with the number in ink.
void numbered(GraphicsContext& c, const Frame& f, double u, double r, const char* number, bool filled, Color ink,
              Color paper) {
  if (filled)
    dot(c, f, u, 0.5, r, ink);
  else
    ring(c, f, u, 0.5, r - 0.05, 0.1, ink);
  text(c, number, f.around(u, 0.5, r), f.len(r * 1.5), filled ? paper : ink);
}

void pointPair(GraphicsContext& c, const Frame& f, bool second, Color ink, Color paper) {
  numbered(c, f, 0.18, 0.4, "1", !second, ink, paper);
  numbered(c, f, 0.82, 0.4, "2", second, ink, paper);
  line(c, f, 0.38, 0.5, 0.54, 0.5, 0.1, ink);
  head(c, f.at(0.64, 0.5), 0, f.len(0.22), ink);
}

void stick(GraphicsContext& c, const Frame& f, const char* side, bool view, Color ink, Color paper) {
  ring(c, f, 0.5, 0.5, 0.44, 0.06, ink);
  for (int k = 0; k < 4; ++k) {
    const double a = k * 90.0, ca = std::cos(a * kDegree), sa = std::sin(a * kDegree);
    if (view)  // a crosshair's ticks across the base: the stick turns the view
      line(c, f, 0.5 + 0.32 * ca, 0.5 + 0.32 * sa, 0.5 + 0.5 * ca, 0.5 + 0.5 * sa, 0.07, ink);
    else  // the directions it moves in
      head(c, f.at(0.5 + 0.38 * ca, 0.5 + 0.38 * sa), a, f.len(0.1), ink);
  }
  dot(c, f, 0.5, 0.5, 0.22, ink);
  text(c, side, f.around(0.5, 0.5, 0.22), f.len(0.26), paper);
}

void dpadCross(GraphicsContext& c, const Frame& f, Color ink) {
  c.fillRect(f.rect(0.33, 0.02, 0.67, 0.98), ink, f.len(0.07));
  c.fillRect(f.rect(0.02, 0.33, 0.98, 0.67), ink, f.len(0.07));
}

void touchpadOutline(GraphicsContext& c, const Frame& f, Color ink) {
  c.strokeRect(f.rect(0.04, 0.16, 0.96, 0.84), ink, f.len(0.07), f.len(0.12));
}

void polygon(GraphicsContext& c, const Frame& f, const std::vector<std::pair<double, double>>& points, Color ink) {
  plat::Path p;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point at = f.at(points[i].first, points[i].second);
    if (i == 0)
      p.moveTo(at);
    else
      p.lineTo(at);
  }
  p.close();
  c.fillPath(p, ink);
}

}  // namespace

void tap(GraphicsContext& c, const Frame& f, Color ink, Color) {
  dot(c, f, 0.5, 0.5, 0.17, ink);
  ring(c, f, 0.5, 0.5, 0.4, 0.09, ink);
}

void press(GraphicsContext& c, const Frame& f, Color ink, Color) {
  line(c, f, 0.5, 0.04, 0.5, 0.5, 0.13, ink);
  head(c, f.at(0.5, 0.76), 90, f.len(0.32), ink);
  line(c, f, 0.3, 0.94, 0.7, 0.94, 0.13, ink);
}

void multiTap(GraphicsContext& c, const Frame& f, Color ink, Color) {
  dot(c, f, 0.5, 0.5, 0.14, ink);
  ring(c, f, 0.5, 0.5, 0.3, 0.08, ink);
  ring(c, f, 0.5, 0.5, 0.47, 0.08, ink.withAlpha(ink.alpha * 0.7));
  for (double u : {0.16, 0.84}) line(c, f, u, 0.5, u + (u < 0.5 ? 0.08 : -0.08), 0.5, 0.08, ink);
}

void pressPoint(GraphicsContext& c, const Frame& f, Color ink, Color paper) { pointPair(c, f, false, ink, paper); }
void releasePoint(GraphicsContext& c, const Frame& f, Color ink, Color paper) { pointPair(c, f, true, ink, paper); }

void dividedTaps(GraphicsContext& c, const Frame& f, Color ink, Color paper) {
  const char* numbers[] = {"1", "2", "3"};
  for (int i = 0; i < 3; ++i) numbered(c, f, 0.15 + 0.35 * i, 0.34, numbers[i], true, ink, paper);
}

void dividedMultiTaps(GraphicsContext& c, const Frame& f, Color ink, Color paper) {
  for (int i = 0; i < 3; ++i) {
    const double u = 0.15 + 0.35 * i;
    dot(c, f, u, 0.6, 0.2, ink);
    arc(c, f, u, 0.6, 0.42, -160, -20, 0.1, ink);
  }
  (void)paper;
}

void swipe(GraphicsContext& c, const Frame& f, Color ink, Color) {
  dot(c, f, 0.1, 0.55, 0.2, ink);
  line(c, f, 0.1, 0.55, 0.74, 0.55, 0.14, ink);
  head(c, f.at(0.96, 0.55), 0, f.len(0.4), ink);
}

void gesture(GraphicsContext& c, const Frame& f, Color ink, Color) {
  std::vector<Point> wave;
  for (int i = 0; i <= 16; ++i) {
    const double u = 0.14 + 0.7 * i / 16.0;
    wave.push_back(f.at(u, 0.5 - 0.28 * std::sin(i / 16.0 * 2 * M_PI)));
  }
  c.strokePath(plat::Path::polyline(wave), ink, f.len(0.12));
  head(c, f.at(0.96, 0.5), 0, f.len(0.34), ink);
  dot(c, f, 0.12, 0.5, 0.22, kRecordRed);
}

void bullets(GraphicsContext& c, const Frame& f, Color ink, Color) {
  for (double u : {0.3, 0.5, 0.7}) {
    c.fillRect(f.rect(u - 0.055, 0.42, u + 0.055, 0.98), ink, f.len(0.03));
    c.fillEllipse(f.rect(u - 0.055, 0.06, u + 0.055, 0.62), ink);
  }
}

void aimedSkill(GraphicsContext& c, const Frame& f, Color ink, Color) {
  c.strokeArc(f.at(0.4, 0.58), f.len(0.38), 0, 2 * M_PI, ink.withAlpha(ink.alpha * 0.7), f.len(0.09));
  dot(c, f, 0.4, 0.58, 0.13, ink);
  line(c, f, 0.4, 0.58, 0.66, 0.28, 0.12, ink);
  head(c, f.at(0.78, 0.06), -45, f.len(0.36), ink);
}

void map(GraphicsContext& c, const Frame& f, Color ink, Color paper) {
  polygon(c, f,
          {{0.2, 0.14}, {0.4, 0.02}, {0.6, 0.14}, {0.8, 0.02}, {0.8, 0.86}, {0.6, 0.98}, {0.4, 0.86}, {0.2, 0.98}},
          ink);
  line(c, f, 0.4, 0.1, 0.4, 0.84, 0.06, paper);
  line(c, f, 0.6, 0.2, 0.6, 0.92, 0.06, paper);
}

void chord(GraphicsContext& c, const Frame& f, Color ink, Color) {
  c.fillRect(f.rect(0.06, 0.12, 0.36, 0.9), ink, f.len(0.16));
  c.fillRect(f.rect(0.64, 0.12, 0.94, 0.9), ink, f.len(0.16));
  line(c, f, 0.43, 0.51, 0.57, 0.51, 0.11, ink);
  line(c, f, 0.5, 0.37, 0.5, 0.65, 0.11, ink);
}

void reset(GraphicsContext& c, const Frame& f, Color ink, Color) {
  arc(c, f, 0.5, 0.5, 0.4, -40, 250, 0.13, ink);
  arcHead(c, f, 0.5, 0.5, 0.4, 282, 0.34, ink);
}

void crosshair(GraphicsContext& c, const Frame& f, Color ink, Color) {
  ring(c, f, 0.5, 0.5, 0.38, 0.03, ink.withAlpha(ink.alpha * 0.6));
  line(c, f, 0.5, 0.02, 0.5, 0.2, 0.06, ink);
  line(c, f, 0.5, 0.8, 0.5, 0.98, 0.06, ink);
  line(c, f, 0.02, 0.5, 0.16, 0.5, 0.06, ink);
  line(c, f, 0.84, 0.5, 0.98, 0.5, 0.06, ink);
}

void stickLeft(GraphicsContext& c, const Frame& f, Color ink, Color paper) { stick(c, f, "L", false, ink, paper); }
void stickRight(GraphicsContext& c, const Frame& f, Color ink, Color paper) { stick(c, f, "R", false, ink, paper); }
void viewStickLeft(GraphicsContext& c, const Frame& f, Color ink, Color paper) { stick(c, f, "L", true, ink, paper); }
void viewStickRight(GraphicsContext& c, const Frame& f, Color ink, Color paper) { stick(c, f, "R", true, ink, paper); }

void dpad(GraphicsContext& c, const Frame& f, Color ink, Color paper) {
  dpadCross(c, f, ink);
  for (int k = 0; k < 4; ++k) {
    const double a = k * 90.0;
    head(c, f.at(0.5 + 0.43 * std::cos(a * kDegree), 0.5 + 0.43 * std::sin(a * kDegree)), a, f.len(0.14), paper);
  }
  dot(c, f, 0.5, 0.5, 0.07, paper);
}

void dpadKeys(GraphicsContext& c, const Frame& f, Color ink, Color paper) {
  dpadCross(c, f, ink);
  const double size = f.len(0.22);
  text(c, "W", f.around(0.5, 0.17, 0.15), size, paper);
  text(c, "S", f.around(0.5, 0.83, 0.15), size, paper);
  text(c, "A", f.around(0.17, 0.5, 0.15), size, paper);
  text(c, "D", f.around(0.83, 0.5, 0.15), size, paper);
}

void mouse(GraphicsContext& c, const Frame& f, Color ink, Color paper) {
  c.fillRect(f.rect(0.26, 0.06, 0.74, 0.94), ink, f.len(0.24));
  line(c, f, 0.26, 0.42, 0.74, 0.42, 0.04, paper);
  line(c, f, 0.5, 0.06, 0.5, 0.42, 0.04, paper);
  c.fillRect(f.rect(0.45, 0.15, 0.55, 0.32), paper, f.len(0.05));
}

void touchpadPointer(GraphicsContext& c, const Frame& f, Color ink, Color) {
  touchpadOutline(c, f, ink);
  polygon(c, f, {{0.4, 0.28}, {0.4, 0.7}, {0.5, 0.61}, {0.57, 0.76}, {0.63, 0.73}, {0.56, 0.59}, {0.68, 0.58}}, ink);
}

void touchpadStick(GraphicsContext& c, const Frame& f, Color ink, Color paper) {
  touchpadOutline(c, f, ink);
  move(c, Frame{f.rect(0.27, 0.27, 0.73, 0.73)}, ink, paper);
}

void gamepad(GraphicsContext& c, const Frame& f, Color ink, Color paper) {
  c.fillRect(f.rect(0.06, 0.28, 0.94, 0.66), ink, f.len(0.17));
  dot(c, f, 0.23, 0.64, 0.17, ink);
  dot(c, f, 0.77, 0.64, 0.17, ink);
  c.fillRect(f.rect(0.18, 0.43, 0.38, 0.5), paper, f.len(0.02));
  c.fillRect(f.rect(0.245, 0.365, 0.315, 0.565), paper, f.len(0.02));
  for (const auto& [u, v] :
       {std::pair{0.72, 0.37}, std::pair{0.72, 0.56}, std::pair{0.63, 0.465}, std::pair{0.81, 0.465}})
    dot(c, f, u, v, 0.05, paper);
}

void keyboardAndMouse(GraphicsContext& c, const Frame& f, Color ink, Color paper) {
  c.fillRect(f.rect(0.0, 0.34, 0.66, 0.8), ink, f.len(0.07));
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 5; ++col) {
      const double u = 0.08 + 0.115 * col, v = 0.42 + 0.12 * row;
      c.fillRect(f.rect(u, v, u + 0.08, v + 0.08), paper, f.len(0.015));
    }
  c.fillRect(f.rect(0.16, 0.66, 0.5, 0.73), paper, f.len(0.015));
  c.fillRect(f.rect(0.74, 0.34, 1.0, 0.8), ink, f.len(0.13));
  line(c, f, 0.74, 0.52, 1.0, 0.52, 0.04, paper);
  line(c, f, 0.87, 0.34, 0.87, 0.52, 0.04, paper);
}

void keypad(GraphicsContext& c, const Frame& f, Color ink, Color paper) {
  c.fillRect(f.rect(0.2, 0.04, 0.8, 0.96), ink, f.len(0.14));
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 3; ++col) {
      const double u = 0.3 + 0.15 * col, v = 0.14 + 0.2 * row;
      c.fillRect(f.rect(u, v, u + 0.1, v + 0.12), paper, f.len(0.02));
    }
}

void touchGamepad(GraphicsContext& c, const Frame& f, Color ink, Color paper) {
  const Frame lower{f.rect(0.0, 0.1, 1.0, 1.1)};
  gamepad(c, lower, ink, paper);
  c.fillRect(lower.rect(0.44, 0.33, 0.56, 0.52), paper, f.len(0.02));
  arc(c, f, 0.5, 0.4, 0.16, -145, -35, 0.07, ink);
  arc(c, f, 0.5, 0.4, 0.3, -140, -40, 0.07, ink);
}

void oneHandTall(GraphicsContext& c, const Frame& f, Color ink, Color paper) {
  c.fillRect(f.rect(0.29, 0.02, 0.71, 0.98), ink, f.len(0.2));
  ring(c, f, 0.5, 0.27, 0.13, 0.05, paper);
  dot(c, f, 0.5, 0.27, 0.06, paper);
  c.fillRect(f.rect(0.41, 0.63, 0.59, 0.7), paper, f.len(0.02));
  c.fillRect(f.rect(0.465, 0.575, 0.535, 0.755), paper, f.len(0.02));
  dot(c, f, 0.5, 0.87, 0.045, paper);
}

void oneHandRound(GraphicsContext& c, const Frame& f, Color ink, Color paper) {
  dot(c, f, 0.5, 0.5, 0.46, ink);
  ring(c, f, 0.5, 0.5, 0.15, 0.05, paper);
  dot(c, f, 0.5, 0.5, 0.07, paper);
  for (int k = 0; k < 4; ++k) {
    const double a = (45 + k * 90.0) * kDegree;
    dot(c, f, 0.5 + 0.3 * std::cos(a), 0.5 + 0.3 * std::sin(a), 0.055, paper);
  }
}

void keycap(GraphicsContext& c, const Frame& f, Color ink, Color paper) {
  c.fillRect(f.rect(0.08, 0.08, 0.92, 0.92), ink, f.len(0.2));
  c.strokeRect(f.rect(0.18, 0.14, 0.82, 0.74), paper, f.len(0.05), f.len(0.12));
  text(c, "A", f.rect(0.18, 0.14, 0.82, 0.74), f.len(0.36), paper);
}

void move(GraphicsContext& c, const Frame& f, Color ink, Color) {
  line(c, f, 0.5, 0.2, 0.5, 0.8, 0.09, ink);
  line(c, f, 0.2, 0.5, 0.8, 0.5, 0.09, ink);
  head(c, f.at(0.5, 0.04), -90, f.len(0.22), ink);
  head(c, f.at(0.5, 0.96), 90, f.len(0.22), ink);
  head(c, f.at(0.04, 0.5), 180, f.len(0.22), ink);
  head(c, f.at(0.96, 0.5), 0, f.len(0.22), ink);
}

void bin(GraphicsContext& c, const Frame& f, Color ink, Color paper) {
  line(c, f, 0.16, 0.22, 0.84, 0.22, 0.09, ink);
  c.strokeRect(f.rect(0.38, 0.06, 0.62, 0.24), ink, f.len(0.07), f.len(0.04));
  polygon(c, f, {{0.24, 0.3}, {0.76, 0.3}, {0.7, 0.96}, {0.3, 0.96}}, ink);
  for (double u : {0.4, 0.5, 0.6}) line(c, f, u, 0.42, u, 0.84, 0.05, paper);
}

void plus(GraphicsContext& c, const Frame& f, Color ink, Color) {
  line(c, f, 0.5, 0.14, 0.5, 0.86, 0.12, ink);
  line(c, f, 0.14, 0.5, 0.86, 0.5, 0.12, ink);
}

void minus(GraphicsContext& c, const Frame& f, Color ink, Color) { line(c, f, 0.14, 0.5, 0.86, 0.5, 0.12, ink); }

void swap(GraphicsContext& c, const Frame& f, Color ink, Color) {
  line(c, f, 0.1, 0.32, 0.72, 0.32, 0.1, ink);
  head(c, f.at(0.92, 0.32), 0, f.len(0.28), ink);
  line(c, f, 0.28, 0.68, 0.9, 0.68, 0.1, ink);
  head(c, f.at(0.08, 0.68), 180, f.len(0.28), ink);
}

void ellipsis(GraphicsContext& c, const Frame& f, Color ink, Color) {
  for (double u : {0.2, 0.5, 0.8}) dot(c, f, u, 0.5, 0.1, ink);
}

void arrowForward(GraphicsContext& c, const Frame& f, Color ink, Color) {
  line(c, f, 0.14, 0.5, 0.66, 0.5, 0.11, ink);
  head(c, f.at(0.9, 0.5), 0, f.len(0.4), ink);
}

void arrowBack(GraphicsContext& c, const Frame& f, Color ink, Color) {
  line(c, f, 0.34, 0.5, 0.86, 0.5, 0.11, ink);
  head(c, f.at(0.1, 0.5), 180, f.len(0.4), ink);
}

void cross(GraphicsContext& c, const Frame& f, Color ink, Color) {
  line(c, f, 0.2, 0.2, 0.8, 0.8, 0.11, ink);
  line(c, f, 0.8, 0.2, 0.2, 0.8, 0.11, ink);
}

namespace {
// Three puffs on a flat base.
void cloud(GraphicsContext& c, const Frame& f, Color ink) {
  dot(c, f, 0.34, 0.56, 0.17, ink);
  dot(c, f, 0.54, 0.44, 0.22, ink);
  dot(c, f, 0.73, 0.58, 0.15, ink);
  c.fillRect(f.rect(0.2, 0.56, 0.84, 0.73), ink, f.len(0.08));
}
}  // namespace

void cloudOn(GraphicsContext& c, const Frame& f, Color ink, Color paper) {
  cloud(c, f, ink);
  line(c, f, 0.4, 0.55, 0.5, 0.64, 0.07, paper);
  line(c, f, 0.5, 0.64, 0.67, 0.44, 0.07, paper);
}

void cloudOff(GraphicsContext& c, const Frame& f, Color ink, Color paper) {
  cloud(c, f, ink);
  line(c, f, 0.2, 0.18, 0.82, 0.86, 0.13, paper);
  line(c, f, 0.2, 0.18, 0.82, 0.86, 0.06, ink);
}

void back(GraphicsContext& c, const Frame& f, Color ink, Color) {
  line(c, f, 0.64, 0.16, 0.3, 0.5, 0.1, ink);
  line(c, f, 0.3, 0.5, 0.64, 0.84, 0.1, ink);
}

void save(GraphicsContext& c, const Frame& f, Color ink, Color paper) {
  polygon(c, f, {{0.1, 0.1}, {0.76, 0.1}, {0.9, 0.24}, {0.9, 0.9}, {0.1, 0.9}}, ink);
  c.fillRect(f.rect(0.26, 0.1, 0.66, 0.36), paper, f.len(0.02));
  c.fillRect(f.rect(0.52, 0.15, 0.6, 0.31), ink, f.len(0.01));
  c.fillRect(f.rect(0.22, 0.52, 0.78, 0.9), paper, f.len(0.04));
  line(c, f, 0.32, 0.64, 0.68, 0.64, 0.04, ink);
  line(c, f, 0.32, 0.76, 0.68, 0.76, 0.04, ink);
}

void gear(GraphicsContext& c, const Frame& f, Color ink, Color paper) {
  for (int k = 0; k < 8; ++k) {
    const double a = k * 45 * kDegree, w = 13 * kDegree;
    auto at = [&](double r, double da) { return std::pair{0.5 + r * std::cos(a + da), 0.5 + r * std::sin(a + da)}; };
    polygon(c, f, {at(0.3, -w * 1.3), at(0.47, -w), at(0.47, w), at(0.3, w * 1.3)}, ink);
  }
  dot(c, f, 0.5, 0.5, 0.33, ink);
  dot(c, f, 0.5, 0.5, 0.13, paper);
}

void toController(GraphicsContext& c, const Frame& f, Color ink, Color paper) {
  gamepad(c, Frame{f.rect(0.2, 0.2, 0.8, 0.8)}, ink, paper);
  arc(c, f, 0.5, 0.5, 0.44, 200, 320, 0.08, ink);
  arcHead(c, f, 0.5, 0.5, 0.44, 345, 0.2, ink);
  arc(c, f, 0.5, 0.5, 0.44, 20, 140, 0.08, ink);
  arcHead(c, f, 0.5, 0.5, 0.44, 165, 0.2, ink);
}

void info(GraphicsContext& c, const Frame& f, Color ink, Color) {
  dot(c, f, 0.5, 0.2, 0.09, ink);
  c.fillRect(f.rect(0.42, 0.38, 0.58, 0.86), ink, f.len(0.04));
  line(c, f, 0.34, 0.4, 0.5, 0.4, 0.07, ink);
  line(c, f, 0.34, 0.86, 0.66, 0.86, 0.07, ink);
}

}  // namespace glyphs
