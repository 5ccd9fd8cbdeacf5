#include "VMHelper/editor/items/VMKeyDivideMultiClickItem.h"

#include "VMHelper/editor/items/VMItemPoints.h"
#include "VMHelper/layouts/VMLayoutFormat.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

void VMKeyDivideMultiClickItem::init() {
  VMDragItem::init();
  setIdentity(F::kKeysConfig, F::kDivideMultiClick, "keydividemulticlick", "分身连续点击",
              "分身连续点击：按下按键时，在屏幕上多个地方模拟连续点击");
  allPoints_ = plat::Json::array();
  mutClickInterval_ = 0;
}

bool VMKeyDivideMultiClickItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  init();
  const plat::Json& p = plat::valueRefFor(entry, F::kDivideMultiClick);
  allPoints_ = VMItemPoints::fromLayout(plat::valueRefFor(p, F::kPoints));
  double x = 0, y = 0;
  if (VMItemPoints::firstPoint(allPoints_, x, y)) {
    setX(x);
    setY(y);
  }
  mutClickInterval_ = F::real(p, "interval");
  readKeyAndDetail(touchID, p);
  return true;
}

void VMKeyDivideMultiClickItem::initWithTouchID(const std::string& touchID, float x, float y) {
  init();
  setKey(touchID);
  setX(x);
  setY(y);
  if (allPoints_.empty()) {
    allPoints_.push_back(VMItemPoints::record(x, y));
    allPoints_.push_back(landscapeCenter());
  }
}

void VMKeyDivideMultiClickItem::initItem(const std::string& touchID) {
  init();
  setKey(touchID);
}

void VMKeyDivideMultiClickItem::addOnePoint() { allPoints_.push_back(landscapeCenter()); }

void VMKeyDivideMultiClickItem::removeOnePoint() { VMItemPoints::removeLast(allPoints_); }

void VMKeyDivideMultiClickItem::setXYIndex(float x, float y, std::int32_t index) {
  if (!VMItemPoints::setPoint(allPoints_, x, y, index)) return;
  double firstX = 0, firstY = 0;
  VMItemPoints::firstPoint(allPoints_, firstX, firstY);
  setX(firstX);
  setY(firstY);
}

plat::Json VMKeyDivideMultiClickItem::layoutEntry(const VMFireKeys& fire) const {
  (void)fire;
  plat::Json p = plat::Json::object();
  p["interval"] = mutClickInterval_;
  p["points"] = allPoints_;
  p["detail"] = detail();
  return entryOf(F::kKeyType, keyType(), std::move(p));
}
