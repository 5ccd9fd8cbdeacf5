#pragma once
// The drawing surface of the radius previews that are not plain rings: the
// skill aid line's length as a ring laid into the MOBA game's tilted ground,
// and a line leaving an item at an angle. It keeps only the paths of its last
// drawing and strokes them in red.
#include <vector>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/View.h"

class VMDrawView : public plat::View {
 public:
  static constexpr double kLineWidth = 2;

  // `initWithFrame:`; clear, with the ground's fixed transform.
  explicit VMDrawView(plat::Rect frame = {});

  // The ring of radius r on the game's ground, round a point a ninetieth of
  // the screen's height above its middle.
  void drawPath(double r);
  // A straight line from the point, `angle` degrees counter-clockwise from
  // the right, `len` long; no perspective.
  void drawLine(plat::Point point, double angle, double len);
  void clear();
  // A screen point onto the game's ground as its camera shows it.
  plat::Point projectiveTransform(plat::Point point) const;

  const std::vector<plat::Path>& paths() const { return paths_; }
  void setPaths(std::vector<plat::Path> paths);

  void drawRect(plat::GraphicsContext& context, plat::Rect rect) override;

 private:
  void setUp();

  // The homography of the game's camera in a 1280 x 720 frame whose y points
  // up, measured once from the game; the ninth coefficient is 1. Single
  // precision, as the points it maps are worked in.
  float b11_ = 0, b12_ = 0, b13_ = 0, b21_ = 0, b22_ = 0, b23_ = 0, b31_ = 0, b32_ = 0;
  std::vector<plat::Path> paths_;
};
