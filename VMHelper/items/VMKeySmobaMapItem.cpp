#include "VMHelper/items/VMKeySmobaMapItem.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

void VMKeySmobaMapItem::init() {
  VMDragItem::init();
  setIdentity(F::kKeysConfig, F::kSmobaMap, "keysmoba", "MOBA视角",
              "MOBA视角：模拟手指在屏幕滑动，使用控制器控制方向。适用于王者荣耀视角切换");
  mapV_ = 1;
}

bool VMKeySmobaMapItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  init();
  const plat::Json& p = plat::valueRefFor(entry, F::kSmobaMap);
  setX(F::real(p, "x"));
  setY(F::real(p, "y"));
  mapV_ = F::real(p, "v");
  mapController_ = textOf(p, "controller");
  if (!mapController_) mapController_ = defaultController();
  readKeyAndDetail(touchID, p);
  return true;
}

void VMKeySmobaMapItem::initWithTouchID(const std::string& touchID, float x, float y) {
  init();
  setKey(touchID);
  setX(x);
  setY(y);
  mapController_ = defaultController();
}

plat::Json VMKeySmobaMapItem::layoutEntry(const VMFireKeys& fire) const {
  (void)fire;
  plat::Json p = plat::Json::object();
  p["x"] = x();
  p["y"] = y();
  p["v"] = mapV_;
  p["controller"] = mapController_.value_or("1");
  p["detail"] = detail();
  return entryOf(F::kKeyType, keyType(), std::move(p));
}
