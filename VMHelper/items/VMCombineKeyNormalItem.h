#pragma once
// A combination click key ("combinedKeysConfig" type "normal"): a touch at
// the item's point while the chord is held. `touchID` is the chord's key.
#include <optional>
#include <string>

#include "VMHelper/items/VMBackpackItem.h"
#include "VMHelper/items/VMChordItem.h"
#include "VMHelper/items/VMDragItem.h"

class VMCombineKeyNormalItem : public VMChordItem<VMBackpackItem<VMDragItem>> {
 public:
  VMCombineKeyNormalItem() : VMChordItem("VMCombineKeyNormalItem") {}

  void init() override;
  // The key argument is not read: the chord names the key. A "keys" list
  // shorter than a chord makes no item.
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  void initWithTouchID(const std::string& touchID, float x, float y) override;
  plat::Json layoutEntry(const VMFireKeys& fire) const override;
};
