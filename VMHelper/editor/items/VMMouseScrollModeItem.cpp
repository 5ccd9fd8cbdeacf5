#include "VMHelper/editor/items/VMMouseScrollModeItem.h"

#include <algorithm>

#include "VMHelper/editor/items/VMWheelKey.h"
#include "VMHelper/layouts/VMLayoutFormat.h"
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
  setX(F::real(p, "start_x"));
  setY(F::real(p, "start_y"));
  angle_ = plat::intValue(plat::valueRefFor(p, "angle"));
  speed_ = std::max(plat::intValue(plat::valueRefFor(p, "speed")), std::int32_t{1});
  len_ = F::real(p, "length");
  setDetail(detailOf(p));
  if (touchID) {
    setTouchID(*touchID);
    setName(VMWheelKey::nameOf(*touchID));
  }
  return true;
}

void VMMouseScrollModeItem::initWithTouchID(const std::string& touchID, float x, float y) {
  init();
  const std::string notch = VMWheelKey::notchOf(touchID);
  setTouchID(notch);
  setName(VMWheelKey::nameOf(notch));
  setX(x);
  setY(y);
}

void VMMouseScrollModeItem::initScrollUpItem() {
  init();
  setTouchID(F::kScrollUp);
  setName(VMWheelKey::nameOf(F::kScrollUp));
}

void VMMouseScrollModeItem::initScrollDownItem() {
  init();
  setTouchID(F::kScrollDown);
  setName(VMWheelKey::nameOf(F::kScrollDown));
}

plat::Json VMMouseScrollModeItem::layoutEntry(const VMFireKeys& fire) const {
  (void)fire;
  plat::Json p = plat::Json::object();
  p["start_x"] = x();
  p["start_y"] = y();
  p["angle"] = angle_;
  p["speed"] = speed_;
  p["length"] = len_;
  p["detail"] = detail();
  return entryOf(F::kKeyType, keyType(), std::move(p));
}
