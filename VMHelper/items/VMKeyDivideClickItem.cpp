#include "VMHelper/items/VMKeyDivideClickItem.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

void VMKeyDivideClickItem::init() {
  VMDragItem::init();
  setIdentity(F::kKeysConfig, F::kDivideClick, "keydivideclick", "分身点击", "分身点击：多个普通点击。");
  clearPoints();
  setBackpackDefaults();
}

bool VMKeyDivideClickItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  init();
  const plat::Json& p = plat::valueRefFor(entry, F::kDivideClick);
  readPoints(p);
  readBackpack(p);
  readKeyAndDetail(touchID, p);
  return true;
}

plat::Json VMKeyDivideClickItem::layoutEntry(const VMFireKeys& fire) const {
  (void)fire;
  plat::Json p = plat::Json::object();
  writeBackpack(p);
  p["points"] = allPoints();
  p["detail"] = detail();
  return entryOf(F::kKeyType, keyType(), std::move(p));
}
