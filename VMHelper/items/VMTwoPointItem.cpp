#include "VMHelper/items/VMTwoPointItem.h"

#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

void VMTwoPointItem::setTwoPointDefaults(const char* upPointImage) {
  retouchFps_ = "0";
  upPointImage_ = upPointImage;
  mouse_ = 0;
  joystickReset_ = VMTouchManager::sharedManager()->isWZRY() ? 1 : 0;
}

void VMTwoPointItem::placeBothPoints(float x, float y) {
  setX(x);
  setY(y);
  upX_ = x;
  upY_ = y;
}

void VMTwoPointItem::readTwoPoints(const plat::Json& parameters) {
  setX(F::real(parameters, "down_x"));
  setY(F::real(parameters, "down_y"));
  upX_ = F::real(parameters, "up_x");
  upY_ = F::real(parameters, "up_y");
  retouchFps_ = integerText(parameters, "needRetouchFPSPoint");
  mouse_ = plat::intValue(plat::valueRefFor(parameters, "mousePointerSwitch"));
  // Absent reads as 0 here, also in the MOBA game: the entry says what it is.
  joystickReset_ = plat::intValue(plat::valueRefFor(parameters, "stickReset"));
}

void VMTwoPointItem::writePoints(plat::Json& parameters) const {
  parameters["down_x"] = x();
  parameters["down_y"] = y();
  parameters["up_x"] = upX_;
  parameters["up_y"] = upY_;
}

void VMTwoPointItem::writeSwitches(plat::Json& parameters) const {
  parameters["needRetouchFPSPoint"] = plat::integerValueText(retouchFps_);
  parameters["mousePointerSwitch"] = mouse_;
  parameters["detail"] = detail();
  parameters["stickReset"] = joystickReset_;
}
