#include "VMHelper/items/VMDividePointsItem.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMItemPoints.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

void VMDividePointsItem::readPoints(const plat::Json& parameters) {
  allPoints_ = VMItemPoints::fromLayout(plat::valueRefFor(parameters, F::kPoints));
  moveToFirstPoint();
}

void VMDividePointsItem::moveToFirstPoint() {
  double x = 0, y = 0;
  if (VMItemPoints::firstPoint(allPoints_, x, y)) {
    setX(x);
    setY(y);
  }
}

void VMDividePointsItem::initWithTouchID(const std::string& touchID, float x, float y) {
  init();
  setKey(touchID);
  setX(x);
  setY(y);
  if (allPoints_.empty()) {
    allPoints_.push_back(VMItemPoints::record(x, y));
    allPoints_.push_back(landscapeCenter());
  }
}

void VMDividePointsItem::initItem(const std::string& touchID) {
  init();
  setKey(touchID);
}

void VMDividePointsItem::addOnePoint() { allPoints_.push_back(landscapeCenter()); }

void VMDividePointsItem::removeOnePoint() { VMItemPoints::removeLast(allPoints_); }

void VMDividePointsItem::setXYIndex(float x, float y, std::int32_t index) {
  if (!VMItemPoints::setPoint(allPoints_, x, y, index)) return;
  moveToFirstPoint();
}
