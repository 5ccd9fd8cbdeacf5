#include "VMHelper/items/VMKeyNormalItem.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

void VMKeyNormalItem::init() {
  VMDragItem::init();
  setIdentity(F::kKeysConfig, F::kNormal, "keynormal", "普通点击",
              "普通点击：模拟手指点击，适用大部分需要点击的按键。");
  setBackpackDefaults();
}

bool VMKeyNormalItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  init();
  const plat::Json& p = plat::valueRefFor(entry, F::kNormal);
  const plat::Json& down = plat::valueRefFor(p, F::kDown);
  // The item's point is the first of "down": an empty list has none to give.
  if (down.is_array() && down.empty()) return refuseEntry("key " + touchID.value_or("?"), "\"down\" holds no point");
  if (down.is_array()) {
    setX(F::real(down.front(), "x"));
    setY(F::real(down.front(), "y"));
  }
  readBackpack(p);
  readKeyAndDetail(touchID, p);
  return true;
}

void VMKeyNormalItem::initWithTouchID(const std::string& touchID, float x, float y) {
  init();
  setKey(touchID);
  setX(x);
  setY(y);
}

void VMKeyNormalItem::initItem(const std::string& touchID) {
  init();
  setKey(touchID);
}

plat::Json VMKeyNormalItem::layoutEntry(const VMFireKeys& fire) const {
  (void)fire;
  plat::Json p = plat::Json::object();
  p["down"] = plat::Json::array({plat::Json{{"touchType", "down"}, {"x", x()}, {"y", y()}}});
  p["up"] = plat::Json::array({plat::Json{{"touchType", "up"}, {"x", x()}, {"y", y()}}});
  writeBackpack(p);
  p["detail"] = detail();
  return entryOf(F::kKeyType, keyType(), std::move(p));
}
