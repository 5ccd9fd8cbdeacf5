#pragma once
// The skill-direction overlay's full-screen view: a thin line with a glowing
// end (style 1), a filled sector (style 0), or only a glowing dot at the start
// while no direction is given. The start is the screen's centre, where the
// MOBA game keeps the hero; every point goes through a fixed projective
// transform so that the drawing lies in the game's tilted ground plane.
#include <cstdint>

#include "platform/ui/View.h"

class SmobaSkillLineView : public plat::View {
 public:
  // The transform's coefficients: a 3 x 3 projective matrix with the last
  // element 1, for a 1280 x 720 reference frame with its origin at the
  // bottom left, fitted to the game's camera.
  static constexpr float b11 = 1.24863529f;
  static constexpr float b12 = 0.442018241f;
  static constexpr float b13 = -159.126556f;
  static constexpr float b21 = 0;
  static constexpr float b22 = 1.08413601f;
  static constexpr float b23 = 8.68319798f;
  static constexpr float b31 = 0;
  static constexpr float b32 = 0.00069065002f;

  // Radius of the dot drawn while centred.
  static constexpr double kCenterDotRadius = 7;

  explicit SmobaSkillLineView(plat::Rect frame = {});

  void configSelfWithStyle(std::int64_t style, float radius, float size);
  // `angle` in degrees, clockwise from the right; `distanceScale` 0..1 shortens
  // the line (not the sector); `inCenter` draws the start dot only.
  void setAngle(float angle, float distanceScale, bool inCenter);
  // A point of the screen to where it is drawn.
  plat::Point projectiveTransform(plat::Point point) const;

  void drawRect(plat::GraphicsContext& context, plat::Rect rect) override;

  std::int64_t style() const { return style_; }
  float originRadius() const { return originRadius_; }
  float size() const { return size_; }
  float screenWidth() const { return screenWidth_; }
  float screenHeight() const { return screenHeight_; }
  plat::Point startPoint() const { return startPoint_; }
  plat::Point endPoint() const { return endPoint_; }
  plat::Point destinationPoint() const { return destinationPoint_; }
  float transformAngle() const { return transformAngle_; }
  float transformRadius() const { return transformRadius_; }
  bool inCenter() const { return inCenter_; }

 private:
  // The transformed point lifted by a ninetieth of the width, so that the
  // drawing starts at the hero's feet rather than at the screen's centre.
  plat::Point lifted(plat::Point point) const;

  std::int64_t style_ = 0;
  float originRadius_ = 0;
  float size_ = 0;
  float screenWidth_ = 0;
  float screenHeight_ = 0;
  plat::Point startPoint_{};
  plat::Point endPoint_{};
  plat::Point destinationPoint_{};
  float transformAngle_ = 0;
  float transformRadius_ = 0;
  bool inCenter_ = true;
};
