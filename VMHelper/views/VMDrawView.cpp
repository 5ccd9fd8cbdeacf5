#include "VMHelper/views/VMDrawView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/foundation/Process.h"
#include "platform/ui/Screen.h"

namespace {
void registerDrawView(plat::Process& process) { process.runtime().registerClass("VMDrawView", "UIView"); }
const plat::ProcessStartHook kRegisterDrawView(registerDrawView);

// The reference frame the camera's transform was measured in.
constexpr float kGroundWidth = 1280;
constexpr float kGroundHeight = 720;
// The ring's centre sits this share of the screen's height above the middle:
// -1/90 as single precision, widened.
constexpr double kRingRise = static_cast<double>(-1.0f / 90.0f);
// The game's own half turn, kept so the ring lies where the game's would.
constexpr double kHalfTurn = 3.14;

// The longer and the shorter side of the main screen.
std::pair<double, double> landscapeSides() {
  const plat::Size size = plat::Screen::mainScreen()->bounds().size;
  return {std::max(size.width, size.height), std::min(size.width, size.height)};
}
}  // namespace

VMDrawView::VMDrawView(plat::Rect frame) : plat::View(frame, "VMDrawView") { setUp(); }

void VMDrawView::setUp() {
  setBackgroundColor(plat::Color::clear());
  b11_ = 1.24863529f;
  b12_ = 0.442018241f;
  b13_ = -159.126556f;
  b21_ = -0.0f;
  b22_ = 1.08413601f;
  b23_ = 8.68319798f;
  b31_ = -0.0f;
  b32_ = 0.00069065002f;
}

plat::Point VMDrawView::projectiveTransform(plat::Point point) const {
  const auto [longSide, shortSide] = landscapeSides();
  const float L = static_cast<float>(longSide), S = static_cast<float>(shortSide);
  const float u = static_cast<float>(point.x) * kGroundWidth / L;
  const float v = (S - static_cast<float>(point.y)) * kGroundHeight / S;
  const float w = (b31_ * u + b32_ * v) + 1;
  const float x = b13_ + (b12_ * v + b11_ * u);
  const float y = (b21_ * u + b22_ * v) + b23_;
  return {(x / w) / kGroundWidth * L, (kGroundHeight - y / w) * S / kGroundHeight};
}

void VMDrawView::drawPath(double r) {
  clear();
  const auto [L, S] = landscapeSides();
  const double cx = L * 0.5, cy = S * 0.5 + S * kRingRise;
  // A polyline of 37 points: 0 to 360 degrees in steps of 10.
  plat::Path path;
  for (int a = 0; a <= 360; a += 10) {
    const double t = a * kHalfTurn / 180;
    const plat::Point p = projectiveTransform({cx + std::cos(t) * r, cy + std::sin(t) * r});
    if (a == 0)
      path.moveTo(p);
    else
      path.lineTo(p);
  }
  paths_.push_back(std::move(path));
  setNeedsDisplay();
}

void VMDrawView::drawLine(plat::Point point, double angle, double len) {
  clear();
  // Screen y grows downwards: the negative angle turns counter-clockwise.
  const double t = angle * -kHalfTurn / 180;
  plat::Path path;
  path.moveTo(point);
  path.lineTo({point.x + std::cos(t) * len, point.y + std::sin(t) * len});
  paths_.push_back(std::move(path));
  setNeedsDisplay();
}

void VMDrawView::clear() {
  paths_.clear();
  setNeedsDisplay();
}

void VMDrawView::setPaths(std::vector<plat::Path> paths) {
  paths_ = std::move(paths);
  setNeedsDisplay();
}

void VMDrawView::drawRect(plat::GraphicsContext& context, plat::Rect rect) {
  (void)rect;
  for (const auto& path : paths_) context.strokePath(path, plat::Color::redColor(), kLineWidth);
}
