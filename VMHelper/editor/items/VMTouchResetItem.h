#pragma once
// The touch reset key ("keysConfig" kind "touchreset"): lifts every
// synthesized touch and rebuilds the virtual device. Its position only
// places its button; any place on the screen serves.
#include <optional>
#include <string>

#include "VMHelper/editor/items/VMDragItem.h"

class VMTouchResetItem : public VMDragItem {
 public:
  VMTouchResetItem() : VMDragItem("VMTouchResetItem") {}

  void init() override;
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  void initWithTouchID(const std::string& touchID, float x, float y) override;
  void initItem(const std::string& touchID);
  plat::Json layoutEntry(const VMFireKeys& fire) const override;
};
