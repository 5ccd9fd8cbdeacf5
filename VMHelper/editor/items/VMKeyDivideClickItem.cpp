#include "VMHelper/editor/items/VMKeyDivideClickItem.h"

#include "VMHelper/editor/items/VMItemPoints.h"
#include "VMHelper/layouts/VMLayoutFormat.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

void VMKeyDivideClickItem::init() {
  VMDragItem::init();
  setIdentity(F::kKeysConfig, F::kDivideClick, "keydivideclick", "分身点击", "分身点击：多个普通点击。");
  allPoints_ = plat::Json::array();
  retouchFps_ = "0";
  packMode_ = "0";
}

bool VMKeyDivideClickItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  init();
  const plat::Json& p = plat::valueRefFor(entry, F::kDivideClick);
  allPoints_ = VMItemPoints::fromLayout(plat::valueRefFor(p, F::kPoints));
  double x = 0, y = 0;
  if (VMItemPoints::firstPoint(allPoints_, x, y)) {
    setX(x);
    setY(y);
  }
  packMode_ = integerText(p, "backpackMode");
  retouchFps_ = integerText(p, "needRetouchFPSPoint");
  readKeyAndDetail(touchID, p);
  return true;
}

void VMKeyDivideClickItem::initWithTouchID(const std::string& touchID, float x, float y) {
  init();
  setKey(touchID);
  setX(x);
  setY(y);
  if (allPoints_.empty()) {
    allPoints_.push_back(VMItemPoints::record(x, y));
    allPoints_.push_back(landscapeCenter());
  }
}

void VMKeyDivideClickItem::initItem(const std::string& touchID) {
  init();
  setKey(touchID);
}

void VMKeyDivideClickItem::addOnePoint() { allPoints_.push_back(landscapeCenter()); }

void VMKeyDivideClickItem::removeOnePoint() { VMItemPoints::removeLast(allPoints_); }

void VMKeyDivideClickItem::setXYIndex(float x, float y, std::int32_t index) {
  if (!VMItemPoints::setPoint(allPoints_, x, y, index)) return;
  double firstX = 0, firstY = 0;
  VMItemPoints::firstPoint(allPoints_, firstX, firstY);
  setX(firstX);
  setY(firstY);
}

plat::Json VMKeyDivideClickItem::layoutEntry(const VMFireKeys& fire) const {
  (void)fire;
  plat::Json p = plat::Json::object();
  p["backpackMode"] = plat::integerValueText(packMode_);
  p["needRetouchFPSPoint"] = plat::integerValueText(retouchFps_);
  p["points"] = allPoints_;
  p["detail"] = detail();
  return entryOf(F::kKeyType, keyType(), std::move(p));
}
