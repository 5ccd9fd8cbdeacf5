#pragma once
// The fire key ("keysConfig" kind "fire"): no action of its own. Its key,
// point and radius become the fire key of a view-control entry: a fire item
// on a pad key serves the stick and touchpad, one on a mouse key the mouse.
#include <optional>
#include <string>

#include "VMHelper/items/VMDragItem.h"

class VMKeyFireItem : public VMDragItem {
 public:
  VMKeyFireItem() : VMDragItem("VMKeyFireItem") {}

  void init() override;
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  void initWithTouchID(const std::string& touchID, float x, float y) override;
  plat::Json layoutEntry(const VMFireKeys& fire) const override;

  // "fireKeyId", "fire_x", "fire_y" and "fire_r" of a view-control entry:
  // from the fire item, or "-1" and zeros without one.
  static void writeFireKey(plat::Json& parameters, const VMKeyFireItem* fire);

  // Radius of the fire touch's range.
  double fireR() const { return fireR_; }
  void setFireR(double r) { fireR_ = r; }

 private:
  double fireR_ = 0;
};
