#pragma once
// The serial click key ("keysConfig" kind "multiClick"): taps at the item's
// point again and again while the key is held.
#include <optional>
#include <string>

#include "VMHelper/items/VMSerialClickItem.h"

class VMKeyMultiClickItem : public VMSerialClickItem {
 public:
  VMKeyMultiClickItem() : VMSerialClickItem("VMKeyMultiClickItem") {}

  void init() override;
  // An entry without "interval" reads as 0, not the new item's 100.
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  void initWithTouchID(const std::string& touchID, float x, float y) override;
  plat::Json layoutEntry(const VMFireKeys& fire) const override;
};
