#pragma once
// The two-point key ("keysConfig" kind "twoPoint"): a tap at the press point
// (the item's `x`, `y`) when the key goes down, one at the release point when
// it comes up. The release point has a button of its own in the editor.
#include <optional>
#include <string>

#include "VMHelper/items/VMTwoPointItem.h"

class VMKeyTwoPointItem : public VMTwoPointItem {
 public:
  VMKeyTwoPointItem() : VMTwoPointItem("VMKeyTwoPointItem") {}

  void init() override;
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  // The release point starts on the press point.
  void initWithTouchID(const std::string& touchID, float x, float y) override;
  plat::Json layoutEntry(const VMFireKeys& fire) const override;
};
