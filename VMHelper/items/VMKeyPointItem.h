#pragma once
// What the keyed kinds whose entry is a position alone share: the press
// click and the touch reset keys read and write {"x", "y", "detail"} under
// their kind and differ only in what they are. This class is never an item
// by itself.
#include <optional>
#include <string>
#include <string_view>

#include "VMHelper/items/VMDragItem.h"

class VMKeyPointItem : public VMDragItem {
 public:
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  void initWithTouchID(const std::string& touchID, float x, float y) override;
  void initItem(const std::string& touchID);
  plat::Json layoutEntry(const VMFireKeys& fire) const override;

 protected:
  explicit VMKeyPointItem(std::string_view className) : VMDragItem(className) {}
};
