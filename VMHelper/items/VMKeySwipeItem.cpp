#include "VMHelper/items/VMKeySwipeItem.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMSwipeParameters.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

void VMKeySwipeItem::init() {
  VMDragItem::init();
  setIdentity(F::kKeysConfig, F::kSwipeMode, "keyswipe", "模拟滑动", "模拟滑动：模拟手指滑动屏幕。");
  angle_ = 90;
  speed_ = 20;
  len_ = 50;
}

bool VMKeySwipeItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  init();
  const plat::Json& p = plat::valueRefFor(entry, F::kSwipeMode);
  const VMSwipeParameters swipe = VMSwipeParameters::read(p);
  setX(swipe.startX);
  setY(swipe.startY);
  speed_ = swipe.speed;
  angle_ = static_cast<double>(swipe.angle);
  len_ = swipe.length;
  readKeyAndDetail(touchID, p);
  return true;
}

void VMKeySwipeItem::initWithTouchID(const std::string& touchID, float x, float y) {
  init();
  setKey(touchID);
  setX(x);
  setY(y);
}

void VMKeySwipeItem::initItem(const std::string& touchID) {
  init();
  setKey(touchID);
}

plat::Json VMKeySwipeItem::layoutEntry(const VMFireKeys& fire) const {
  (void)fire;
  plat::Json p = plat::Json::object();
  VMSwipeParameters::write(p, x(), y(), angle_, speed_, len_);
  p["detail"] = detail();
  return entryOf(F::kKeyType, keyType(), std::move(p));
}
