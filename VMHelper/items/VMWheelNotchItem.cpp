#include "VMHelper/items/VMWheelNotchItem.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMWheelKey.h"

using F = VMLayoutFormat;

void VMWheelNotchItem::setNotch(const std::string& notch) {
  setTouchID(notch);
  setName(VMWheelKey::nameOf(notch));
}

void VMWheelNotchItem::initWithTouchID(const std::string& touchID, float x, float y) {
  init();
  setNotch(VMWheelKey::notchOf(touchID));
  setX(x);
  setY(y);
}

void VMWheelNotchItem::initScrollUpItem() {
  init();
  setNotch(F::kScrollUp);
}

void VMWheelNotchItem::initScrollDownItem() {
  init();
  setNotch(F::kScrollDown);
}
