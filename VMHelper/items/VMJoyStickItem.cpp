#include "VMHelper/items/VMJoyStickItem.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

void VMJoyStickItem::setStickDefaults() {
  setName("");
  setR(60.0);
  joystickR_ = 60.0;
  joystickV_ = 1.0;
}

void VMJoyStickItem::readStickPlace(const plat::Json& parameters) {
  setX(F::real(parameters, "x"));
  setY(F::real(parameters, "y"));
  joystickR_ = F::real(parameters, "r");
  setR(joystickR_);
}

void VMJoyStickItem::showAsStick(const std::string& touchID) {
  setTouchID(touchID);
  const bool left = plat::integerValueText(touchID) == 0;
  setImage(imagePrefix_ + (left ? "left" : "right"));
  setName(localized(left ? "左摇杆" : "右摇杆"));
}

void VMJoyStickItem::initWithTouchID(const std::string& touchID, float x, float y) {
  init();
  showAsStick(touchID);
  setX(x);
  setY(y);
}

void VMJoyStickItem::showAs(const char* touchID, bool left, const char* name) {
  setTouchID(std::string(touchID));
  setImage(imagePrefix_ + (left ? "left" : "right"));
  setName(localized(name));
}

void VMJoyStickItem::initLeftJoy() {
  init();
  showAs("0", true, "左摇杆");
}

void VMJoyStickItem::initRightJoy() {
  init();
  showAs("1", false, "右摇杆");
}

void VMJoyStickItem::initFeiShuJoy() {
  init();
  showAs("2", true, "飞鼠摇杆");
}
