#pragma once
// The divided serial click key ("keysConfig" kind "divideMultiClick"): while
// the key is held, taps all its points one after the other, again and again. The item's own position is
// always the first point, where the editor puts its main button.
#include <cstdint>
#include <optional>
#include <string>

#include "VMHelper/editor/items/VMDragItem.h"

class VMKeyDivideMultiClickItem : public VMDragItem {
 public:
  VMKeyDivideMultiClickItem() : VMDragItem("VMKeyDivideMultiClickItem") {}

  void init() override;
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  // A new item has two points: the given one and the screen's centre.
  void initWithTouchID(const std::string& touchID, float x, float y) override;
  void initItem(const std::string& touchID);
  plat::Json layoutEntry(const VMFireKeys& fire) const override;

  // Appends the screen's centre; the item's position stays.
  void addOnePoint();
  // Drops the last point; nothing on an empty list.
  void removeOnePoint();
  // Moves one point, then the item to the first point; an index outside the
  // list changes nothing.
  void setXYIndex(float x, float y, std::int32_t index);

  // Point records {"x", "y"}, held by the item: panels and the editor edit
  // this very list.
  plat::Json& allPoints() { return allPoints_; }
  const plat::Json& allPoints() const { return allPoints_; }
  void setAllPoints(plat::Json points) { allPoints_ = std::move(points); }
  // Milliseconds from one pass over the points to the next; 0 for a new item.
  double mutClickInterval() const { return mutClickInterval_; }
  void setMutClickInterval(double ms) { mutClickInterval_ = ms; }

 private:
  plat::Json allPoints_ = plat::Json::array();
  double mutClickInterval_ = 0;
};
