#include "tools/vmhelper-sim/FingerPaths.h"

#include <cmath>

#include "platform/ui/GraphicsContext.h"

namespace simtool {

void FingerPaths::add(const sim::DeliveredEvent& event) {
  for (const auto& touch : event.touches) {
    // An ended touch's id is never given again, so a second began would be a
    // new id: the first event to carry an id is where its path begins.
    auto [it, fresh] = paths_.try_emplace(touch.id);
    Path& path = it->second;
    if (fresh) path.origin = event.origin;
    if (path.ended) continue;
    const plat::Point p{touch.x, touch.y};
    if (path.points.empty() || path.points.back() != p) path.points.push_back(p);
    if (touch.phase == plat::TouchPhase::Ended || touch.phase == plat::TouchPhase::Cancelled) path.ended = true;
  }
}

void FingerPaths::draw(plat::GraphicsContext& context) const {
  for (const auto& [id, path] : paths_) {
    if (path.points.empty()) continue;
    const plat::Color color = colorOf(path.origin);
    if (path.points.size() > 1) context.strokePath(plat::Path::polyline(path.points), color, kLineWidth);
    const plat::Point start = path.points.front();
    context.fillEllipse(plat::Rect::make(start.x - kDotRadius, start.y - kDotRadius, 2 * kDotRadius, 2 * kDotRadius),
                        color);
    if (path.ended) context.strokeArc(path.points.back(), kRingRadius, 0, 2 * M_PI, color, 2);
  }
}

}  // namespace simtool
