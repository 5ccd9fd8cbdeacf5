#include "VMHelper/items/VMKeyMultiClickItem.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

void VMKeyMultiClickItem::init() {
  VMDragItem::init();
  setIdentity(F::kKeysConfig, F::kMultiClick, "keymulticlick", "连续点击",
              "连续点击：按住键时，模拟手指连续快速点击屏幕效果");
  setSerialClickDefaults();
}

bool VMKeyMultiClickItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  init();
  const plat::Json& p = plat::valueRefFor(entry, F::kMultiClick);
  readSerialClick(p);
  readKeyAndDetail(touchID, p);
  return true;
}

void VMKeyMultiClickItem::initWithTouchID(const std::string& touchID, float x, float y) {
  init();
  setKey(touchID);
  setX(x);
  setY(y);
}

plat::Json VMKeyMultiClickItem::layoutEntry(const VMFireKeys& fire) const {
  (void)fire;
  plat::Json p = plat::Json::object();
  writePointAndInterval(p);
  writeRetouchAndDetail(p);
  return entryOf(F::kKeyType, keyType(), std::move(p));
}
