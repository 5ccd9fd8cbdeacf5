#pragma once
// The press click key ("keysConfig" kind "pressClick"): one tap at the
// item's point the moment the key goes down. A position is all it has.
#include <optional>
#include <string>

#include "VMHelper/editor/items/VMDragItem.h"

class VMKeyPressItem : public VMDragItem {
 public:
  VMKeyPressItem() : VMDragItem("VMKeyPressItem") {}

  void init() override;
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  void initWithTouchID(const std::string& touchID, float x, float y) override;
  void initItem(const std::string& touchID);
  plat::Json layoutEntry(const VMFireKeys& fire) const override;
};
