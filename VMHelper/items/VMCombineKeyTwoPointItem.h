#pragma once
// A combination two-point key ("combinedKeysConfig" type "twoPoint"): a tap
// at the press point when the chord goes down, one at the release point when
// it comes up.
#include <cstdint>
#include <optional>
#include <string>

#include "VMHelper/items/VMChordItem.h"
#include "VMHelper/items/VMTwoPointItem.h"

class VMCombineKeyTwoPointItem : public VMChordItem<VMTwoPointItem> {
 public:
  VMCombineKeyTwoPointItem() : VMChordItem("VMCombineKeyTwoPointItem") {}

  void init() override;
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  void initWithTouchID(const std::string& touchID, float x, float y) override;
  plat::Json layoutEntry(const VMFireKeys& fire) const override;
};
