#pragma once
// The divided click key ("keysConfig" kind "divideClick"): touches held at
// all its points together while the key is held. The item's own position is
// always the first point, where the editor puts its main button.
#include <cstdint>
#include <optional>
#include <string>

#include "VMHelper/editor/items/VMDragItem.h"

class VMKeyDivideClickItem : public VMDragItem {
 public:
  VMKeyDivideClickItem() : VMDragItem("VMKeyDivideClickItem") {}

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
  const std::string& retouchFps() const { return retouchFps_; }
  void setRetouchFps(std::string value) { retouchFps_ = std::move(value); }
  const std::string& packMode() const { return packMode_; }
  void setPackMode(std::string value) { packMode_ = std::move(value); }

 private:
  plat::Json allPoints_ = plat::Json::array();
  std::string retouchFps_;
  std::string packMode_;
};
