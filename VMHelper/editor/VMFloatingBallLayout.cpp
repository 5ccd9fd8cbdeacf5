#include "VMHelper/editor/VMFloatingBallLayout.h"

#include <algorithm>

#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"

namespace {
bool isPad() { return plat::Device::currentDevice()->userInterfaceIdiom() == plat::UserInterfaceIdiom::Pad; }
double panelSide() { return isPad() ? 390.0 : 295.0; }
}  // namespace

double VMFloatingBallLayout::itemImageWidth() { return isPad() ? 76.0 : 60.0; }
double VMFloatingBallLayout::itemMinImageWidth() { return isPad() ? 56.0 : 40.0; }

plat::Size VMFloatingBallLayout::landscapeScreenSize() {
  const plat::Size s = plat::Screen::mainScreen()->bounds().size;
  return {std::max(s.width, s.height), std::min(s.width, s.height)};
}

plat::Rect VMFloatingBallLayout::contentViewSpreadFrame() {
  const plat::Size s = landscapeScreenSize();
  const double side = panelSide();
  return plat::Rect::make((s.width - side) / 2, (s.height - side) / 2, side, side);
}

double VMFloatingBallLayout::itemWidth() { return panelSide() / 3; }

plat::Point VMFloatingBallLayout::cotentViewDefaultPoint() {
  return {landscapeScreenSize().width / 4, itemImageWidth() / 2 + margin()};
}
