#include "VMHelper/editor/VMFloatingBallPosition.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "VMHelper/editor/VMFloatingBallLayout.h"
#include "platform/foundation/Process.h"

namespace {
void registerBallPosition(plat::Process& process) { process.runtime().registerClass("VMFloatingBallPosition"); }
const plat::ProcessStartHook kRegisterBallPosition(registerBallPosition);
}  // namespace

VMFloatingBallPosition::VMFloatingBallPosition() : plat::Object("VMFloatingBallPosition") {}

std::shared_ptr<VMFloatingBallPosition> VMFloatingBallPosition::positionWithCount(long count, long index) {
  auto position = std::make_shared<VMFloatingBallPosition>();
  position->count_ = std::clamp(count, 0L, static_cast<long>(VMFloatingBallLayout::maxCount()));
  position->index_ = index;
  // An empty list has no angle between its items: its places are all item 0's.
  const double angle = position->count_ > 0
                           ? 2 * std::numbers::pi * static_cast<double>(index) / static_cast<double>(position->count_)
                           : 0;
  // Clockwise from straight up, the screen's y growing downwards.
  const double dx = std::sin(angle), dy = -std::cos(angle);
  // Out along that direction until the square's outline.
  const double reach = VMFloatingBallLayout::itemWidth() / std::max(std::abs(dx), std::abs(dy));
  const plat::Size screen = VMFloatingBallLayout::landscapeScreenSize();
  position->center_ = {screen.width / 2 + reach * dx, screen.height / 2 + reach * dy};
  return position;
}

plat::Rect VMFloatingBallPosition::frame() const {
  const double side = VMFloatingBallLayout::itemWidth();
  return plat::Rect::make(center_.x - side / 2, center_.y - side / 2, side, side);
}
