#pragma once
// The divided click key ("keysConfig" kind "divideClick"): touches held at
// all its points together while the key is held. The item's own position is
// always the first point, where the editor puts its main button.
#include <cstdint>
#include <optional>
#include <string>

#include "VMHelper/items/VMBackpackItem.h"
#include "VMHelper/items/VMDividePointsItem.h"

class VMKeyDivideClickItem : public VMBackpackItem<VMDividePointsItem> {
 public:
  VMKeyDivideClickItem() : VMBackpackItem("VMKeyDivideClickItem") {}

  void init() override;
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  plat::Json layoutEntry(const VMFireKeys& fire) const override;
};
