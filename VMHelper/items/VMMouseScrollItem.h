#pragma once
// A wheel notch that taps a point ("mouseConfig" member "scrollUp" or
// "scrollDown", kind "click").
#include <optional>
#include <string>

#include "VMHelper/items/VMWheelNotchItem.h"

class VMMouseScrollItem : public VMWheelNotchItem {
 public:
  VMMouseScrollItem() : VMWheelNotchItem("VMMouseScrollItem") {}

  void init() override;
  // An entry without its parameter object gives the plain item, without a key.
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  plat::Json layoutEntry(const VMFireKeys& fire) const override;
};
