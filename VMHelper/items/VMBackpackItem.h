#pragma once
// The backpack mode and the view-control re-touch switch that the click
// kinds holding a touch share (plain, divided and combination clicks): kept
// as the "%d" texts of their integers, read and written side by side in
// every entry. `Base` is the item class the kind grows from.
#include <string>
#include <utility>

#include "platform/foundation/Json.h"
#include "platform/foundation/Values.h"

template <class Base>
class VMBackpackItem : public Base {
 public:
  // "1": the view-control touch is placed again after the release.
  const std::string& retouchFps() const { return retouchFps_; }
  void setRetouchFps(std::string value) { retouchFps_ = std::move(value); }
  // Backpack mode "0".."3" (VMBackpackMode).
  const std::string& packMode() const { return packMode_; }
  void setPackMode(std::string value) { packMode_ = std::move(value); }

 protected:
  using Base::Base;

  void setBackpackDefaults() {
    retouchFps_ = "0";
    packMode_ = "0";
  }
  void readBackpack(const plat::Json& parameters) {
    packMode_ = Base::integerText(parameters, "backpackMode");
    retouchFps_ = Base::integerText(parameters, "needRetouchFPSPoint");
  }
  // "backpackMode", "needRetouchFPSPoint", in the entries' order.
  void writeBackpack(plat::Json& parameters) const {
    parameters["backpackMode"] = plat::integerValueText(packMode_);
    parameters["needRetouchFPSPoint"] = plat::integerValueText(retouchFps_);
  }

 private:
  std::string retouchFps_;
  std::string packMode_;
};
