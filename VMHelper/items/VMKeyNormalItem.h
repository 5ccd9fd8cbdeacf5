#pragma once
// The plain click key ("keysConfig" kind "normal"): a touch held at the
// item's point while the key is held. The entry keeps that point twice, as
// the one point of "down" and of "up"; the item has just the one.
#include <memory>
#include <optional>
#include <string>

#include "VMHelper/items/VMBackpackItem.h"
#include "VMHelper/items/VMDragItem.h"

class VMKeyNormalItem : public VMBackpackItem<VMDragItem> {
 public:
  VMKeyNormalItem() : VMBackpackItem("VMKeyNormalItem") {}

  void init() override;
  // An entry whose "down" list holds no point makes no item.
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  void initWithTouchID(const std::string& touchID, float x, float y) override;
  // Learn-by-press: the key without a position, for the editor to place.
  void initItem(const std::string& touchID);
  plat::Json layoutEntry(const VMFireKeys& fire) const override;
};
