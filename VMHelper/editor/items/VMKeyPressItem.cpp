#include "VMHelper/editor/items/VMKeyPressItem.h"

#include "VMHelper/layouts/VMLayoutFormat.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

void VMKeyPressItem::init() {
  VMDragItem::init();
  setIdentity(F::kKeysConfig, F::kPressClick, "keypressclick", "按下点击",
              "按下点击：按下按键的瞬间，在屏幕上实现点击");
}

bool VMKeyPressItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  init();
  const plat::Json& p = plat::valueRefFor(entry, keyType());
  setX(F::real(p, "x"));
  setY(F::real(p, "y"));
  readKeyAndDetail(touchID, p);
  return true;
}

void VMKeyPressItem::initWithTouchID(const std::string& touchID, float x, float y) {
  init();
  setKey(touchID);
  setX(x);
  setY(y);
}

void VMKeyPressItem::initItem(const std::string& touchID) {
  init();
  setKey(touchID);
}

plat::Json VMKeyPressItem::layoutEntry(const VMFireKeys& fire) const {
  (void)fire;
  return entryOf(F::kKeyType, keyType(), plat::Json{{"x", x()}, {"y", y()}, {"detail", detail()}});
}
