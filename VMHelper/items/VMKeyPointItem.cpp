#include "VMHelper/items/VMKeyPointItem.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

bool VMKeyPointItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  init();
  const plat::Json& p = plat::valueRefFor(entry, keyType());
  setX(F::real(p, "x"));
  setY(F::real(p, "y"));
  readKeyAndDetail(touchID, p);
  return true;
}

void VMKeyPointItem::initWithTouchID(const std::string& touchID, float x, float y) {
  init();
  setKey(touchID);
  setX(x);
  setY(y);
}

void VMKeyPointItem::initItem(const std::string& touchID) {
  init();
  setKey(touchID);
}

plat::Json VMKeyPointItem::layoutEntry(const VMFireKeys& fire) const {
  (void)fire;
  return entryOf(F::kKeyType, keyType(), plat::Json{{"x", x()}, {"y", y()}, {"detail", detail()}});
}
