#pragma once
// A combination serial click key ("combinedKeysConfig" type "multiClick"):
// taps at the item's point again and again while the chord is held.
#include <optional>
#include <string>

#include "VMHelper/items/VMChordItem.h"
#include "VMHelper/items/VMSerialClickItem.h"

class VMCombineKeyMultiClickItem : public VMChordItem<VMSerialClickItem> {
 public:
  VMCombineKeyMultiClickItem() : VMChordItem("VMCombineKeyMultiClickItem") {}

  void init() override;
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  void initWithTouchID(const std::string& touchID, float x, float y) override;
  plat::Json layoutEntry(const VMFireKeys& fire) const override;
};
