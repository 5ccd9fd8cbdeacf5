#include "VMHelper/items/VMKeyDivideMultiClickItem.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

void VMKeyDivideMultiClickItem::init() {
  VMDragItem::init();
  setIdentity(F::kKeysConfig, F::kDivideMultiClick, "keydividemulticlick", "分身连续点击",
              "分身连续点击：按下按键时，在屏幕上多个地方模拟连续点击");
  clearPoints();
  mutClickInterval_ = 0;
}

bool VMKeyDivideMultiClickItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  init();
  const plat::Json& p = plat::valueRefFor(entry, F::kDivideMultiClick);
  readPoints(p);
  mutClickInterval_ = F::real(p, "interval");
  readKeyAndDetail(touchID, p);
  return true;
}

plat::Json VMKeyDivideMultiClickItem::layoutEntry(const VMFireKeys& fire) const {
  (void)fire;
  plat::Json p = plat::Json::object();
  p["interval"] = mutClickInterval_;
  p["points"] = allPoints();
  p["detail"] = detail();
  return entryOf(F::kKeyType, keyType(), std::move(p));
}
