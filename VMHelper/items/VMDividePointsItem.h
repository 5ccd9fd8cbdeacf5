#pragma once
// What the two divided click kinds share: a list of points the key touches,
// with the item's own position on the first of them, where the editor puts
// its main button. Each kind adds its own timing parameters and reads and
// writes its own entry; this class is never an item by itself.
#include <cstdint>
#include <string>
#include <string_view>

#include "VMHelper/items/VMDragItem.h"

class VMDividePointsItem : public VMDragItem {
 public:
  // A new item has two points: the given one and the screen's centre.
  void initWithTouchID(const std::string& touchID, float x, float y) override;
  void initItem(const std::string& touchID);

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

 protected:
  explicit VMDividePointsItem(std::string_view className) : VMDragItem(className) {}

  void clearPoints() { allPoints_ = plat::Json::array(); }
  // The entry's point list, and the item moved to its first point.
  void readPoints(const plat::Json& parameters);

 private:
  void moveToFirstPoint();

  plat::Json allPoints_ = plat::Json::array();
};
