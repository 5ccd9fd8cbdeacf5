#include "VMHelper/actions/skillline/SmobaSkillLineView.h"

#include <cmath>

#include "platform/foundation/Process.h"
#include "platform/ui/Color.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Screen.h"

namespace {

void registerView(plat::Process& process) { process.runtime().registerClass("SmobaSkillLineView", "UIView"); }
const plat::ProcessStartHook kRegisterView(registerView);

constexpr float kReferenceWidth = 1280;
constexpr float kReferenceHeight = 720;
constexpr float kLift = -0.011111111f;
constexpr double kDegree = M_PI / 180.0;

constexpr plat::Color kGlow{0.5, 1, 1, 1};
constexpr plat::Color kGlowRim{0.5, 1, 1, 0};
constexpr plat::Color kStroke{0.5, 1, 1, 0.5};

}  // namespace

SmobaSkillLineView::SmobaSkillLineView(plat::Rect frame) : plat::View(frame, "SmobaSkillLineView") {}

void SmobaSkillLineView::configSelfWithStyle(std::int64_t style, float radius, float size) {
  style_ = style;
  originRadius_ = radius;
  size_ = size;
  screenWidth_ = static_cast<float>(frame().size.width);
  screenHeight_ = static_cast<float>(frame().size.height);
  inCenter_ = true;
}

plat::Point SmobaSkillLineView::projectiveTransform(plat::Point point) const {
  // In single precision throughout, as the coefficients were fitted.
  const plat::Rect bounds = plat::Screen::mainScreen()->bounds();
  const auto w = static_cast<float>(bounds.size.width);
  const auto h = static_cast<float>(bounds.size.height);
  const float u = static_cast<float>(point.x) * kReferenceWidth / w;
  const float v = (h - static_cast<float>(point.y)) * kReferenceHeight / h;
  const float d = b31 * u + b32 * v + 1;
  const float x = (b11 * u + b12 * v + b13) / d;
  const float y = (b21 * u + b22 * v + b23) / d;
  return {x / kReferenceWidth * w, (kReferenceHeight - y) * h / kReferenceHeight};
}

plat::Point SmobaSkillLineView::lifted(plat::Point point) const {
  return {point.x, point.y + static_cast<double>(kLift * screenWidth_)};
}

void SmobaSkillLineView::setAngle(float angle, float distanceScale, bool inCenter) {
  inCenter_ = inCenter;
  const plat::Point centre = center();
  startPoint_ = lifted(projectiveTransform(centre));
  if (!inCenter) {
    const auto radians = static_cast<float>(angle * kDegree);
    endPoint_ = lifted(projectiveTransform({centre.x + static_cast<double>(originRadius_ * std::cos(radians)),
                                            centre.y + static_cast<double>(originRadius_ * std::sin(radians))}));
    const double dx = endPoint_.x - startPoint_.x;
    const double dy = endPoint_.y - startPoint_.y;
    if (style_ == 1) {
      destinationPoint_ = {startPoint_.x + dx * distanceScale, startPoint_.y + dy * distanceScale};
    } else if (style_ == 0) {
      transformAngle_ = static_cast<float>(std::atan2(dy, dx) / kDegree);
      transformRadius_ = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    }
  }
  setNeedsDisplay();
}

void SmobaSkillLineView::drawRect(plat::GraphicsContext& context, plat::Rect rect) {
  (void)rect;
  if (inCenter_) {
    context.fillRadialGradient(startPoint_, kCenterDotRadius, kGlow, kGlowRim);
    return;
  }
  if (style_ == 1) {
    context.strokeLine(startPoint_, destinationPoint_, kStroke, 1);
    context.fillRadialGradient(destinationPoint_, size_, kGlow, kGlowRim);
  } else if (style_ == 0) {
    // The view's background is clear, so the sector alone is drawn.
    const double half = size_ / 2.0;
    context.fillSector(startPoint_, transformRadius_, (transformAngle_ - half) * kDegree,
                       (transformAngle_ + half) * kDegree, kStroke);
  }
}
