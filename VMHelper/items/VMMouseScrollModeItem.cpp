#include "VMHelper/items/VMMouseScrollModeItem.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMSwipeParameters.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

void VMMouseScrollModeItem::init() {
  VMDragItem::init();
  setIdentity(F::kMouseConfig, F::kSwipeMode, "keyswipe", "模拟滑动", "模拟滑动：模拟手指滑动屏幕。");
  angle_ = 90;
  speed_ = 20;
  len_ = 50.0;
}

bool VMMouseScrollModeItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  init();
  const plat::Json& p = plat::valueRefFor(entry, F::kSwipeMode);
  if (!p.is_object()) return true;
  const VMSwipeParameters swipe = VMSwipeParameters::read(p);
  setX(swipe.startX);
  setY(swipe.startY);
  angle_ = swipe.angle;
  speed_ = swipe.speed;
  len_ = swipe.length;
  setDetail(detailOf(p));
  if (touchID) setNotch(*touchID);
  return true;
}

plat::Json VMMouseScrollModeItem::layoutEntry(const VMFireKeys& fire) const {
  (void)fire;
  plat::Json p = plat::Json::object();
  VMSwipeParameters::write(p, x(), y(), angle_, speed_, len_);
  p["detail"] = detail();
  return entryOf(F::kKeyType, keyType(), std::move(p));
}
