#include "VMHelper/items/VMSwipeParameters.h"

#include <algorithm>

#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

VMSwipeParameters VMSwipeParameters::read(const plat::Json& parameters) {
  VMSwipeParameters swipe;
  swipe.startX = F::real(parameters, "start_x");
  swipe.startY = F::real(parameters, "start_y");
  swipe.angle = plat::intValue(plat::valueRefFor(parameters, "angle"));
  swipe.speed = std::max(plat::intValue(plat::valueRefFor(parameters, "speed")), std::int32_t{1});
  swipe.length = F::real(parameters, "length");
  return swipe;
}

void VMSwipeParameters::write(plat::Json& parameters, double startX, double startY, const plat::Json& angle,
                              std::int32_t speed, double length) {
  parameters["start_x"] = startX;
  parameters["start_y"] = startY;
  parameters["angle"] = angle;
  parameters["speed"] = speed;
  parameters["length"] = length;
}
