#include "VMHelper/editor/items/VMTouchResetItem.h"

#include "VMHelper/layouts/VMLayoutFormat.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

void VMTouchResetItem::init() {
  VMDragItem::init();
  setIdentity(F::kKeysConfig, F::kTouchReset, "keytouchreset", "失灵重置",
              "失灵重置：失灵通常是某些模拟点击未抬起造成的，失灵重置键的功能是尝试抬起所有模拟点击，以解除失灵。\n("
              "此按键可以放在屏幕任意位置)");
}

bool VMTouchResetItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  init();
  const plat::Json& p = plat::valueRefFor(entry, keyType());
  setX(F::real(p, "x"));
  setY(F::real(p, "y"));
  readKeyAndDetail(touchID, p);
  return true;
}

void VMTouchResetItem::initWithTouchID(const std::string& touchID, float x, float y) {
  init();
  setKey(touchID);
  setX(x);
  setY(y);
}

void VMTouchResetItem::initItem(const std::string& touchID) {
  init();
  setKey(touchID);
}

plat::Json VMTouchResetItem::layoutEntry(const VMFireKeys& fire) const {
  (void)fire;
  return entryOf(F::kKeyType, keyType(), plat::Json{{"x", x()}, {"y", y()}, {"detail", detail()}});
}
