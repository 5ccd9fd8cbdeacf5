#include "VMHelper/items/VMSerialClickItem.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

void VMSerialClickItem::setSerialClickDefaults() {
  mutClickInterval_ = 100;
  retouchFps_ = "0";
}

void VMSerialClickItem::readSerialClick(const plat::Json& parameters) {
  setX(F::real(parameters, "x"));
  setY(F::real(parameters, "y"));
  mutClickInterval_ = F::real(parameters, "interval");
  retouchFps_ = integerText(parameters, "needRetouchFPSPoint");
}

void VMSerialClickItem::writePointAndInterval(plat::Json& parameters) const {
  parameters["x"] = x();
  parameters["y"] = y();
  parameters["interval"] = mutClickInterval_;
}

void VMSerialClickItem::writeRetouchAndDetail(plat::Json& parameters) const {
  parameters["needRetouchFPSPoint"] = plat::integerValueText(retouchFps_);
  parameters["detail"] = detail();
}
