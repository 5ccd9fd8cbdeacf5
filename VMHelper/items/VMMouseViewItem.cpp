#include "VMHelper/items/VMMouseViewItem.h"

#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMKeyFireItem.h"

using F = VMLayoutFormat;

void VMMouseViewItem::setViewDefaults() {
  mouseR_ = 60.0f;
  mouseV_ = 1.0f;
  mouseSpeialV_ = 1.0f;
  mouseMode_ = "0";
  autoRetouchMode_ = "0";
  aimModeV_ = 0.5f;
  aimKey_ = F::kNoKey;
  retouchDelayTime_ = VMTouchManager::sharedManager()->isQJCJ() ? 30.0f : 0.0f;
}

void VMMouseViewItem::readViewControl(const plat::Json& parameters) {
  setX(F::real(parameters, "x"));
  setY(F::real(parameters, "y"));
  mouseR_ = F::real(parameters, "r");
  mouseSpeialV_ = F::real(parameters, "v");
  mouseMode_ = textOf(parameters, "mode").value_or("0");
  autoRetouchMode_ = textOf(parameters, "autoRetouchMode").value_or("0");
  aimKey_ = keyIdText(parameters, "aimModeKey", -1);
  aimModeV_ = F::real(parameters, "aimModeV");
}

void VMMouseViewItem::writeViewControl(plat::Json& parameters, const VMKeyFireItem* fire) const {
  parameters["x"] = x();
  parameters["y"] = y();
  parameters["r"] = mouseR_;
  parameters["v"] = mouseSpeialV_;
  VMKeyFireItem::writeFireKey(parameters, fire);
  parameters["mode"] = mouseMode_;
  parameters["aimModeKey"] = aimKey_;
  parameters["aimModeV"] = aimModeV_;
  parameters["autoRetouchMode"] = autoRetouchMode_;
}
