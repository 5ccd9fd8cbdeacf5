#include "VMHelper/items/VMCombineKeyNormalItem.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

void VMCombineKeyNormalItem::init() {
  VMDragItem::init();
  setIdentity(F::kCombinedKeysConfig, F::kNormal, "keycom", "普通点击",
              "普通点击[组合]：模拟手指点击，适用大部分需要点击的按键。");
  setBackpackDefaults();
  clearChord();
}

bool VMCombineKeyNormalItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  (void)touchID;
  init();
  const plat::Json& p = plat::valueRefFor(entry, F::kNormal);
  readChord(p);
  setX(F::real(p, "x"));
  setY(F::real(p, "y"));
  readBackpack(p);
  readChordKeyAndDetail(p);
  return true;
}

void VMCombineKeyNormalItem::initWithTouchID(const std::string& touchID, float x, float y) {
  init();
  setX(x);
  setY(y);
  placeChord(touchID);
}

plat::Json VMCombineKeyNormalItem::layoutEntry(const VMFireKeys& fire) const {
  (void)fire;
  plat::Json p = plat::Json::object();
  p["x"] = x();
  p["y"] = y();
  writeChord(p);
  writeBackpack(p);
  p["detail"] = detail();
  return entryOf(F::kCombinedType, keyType(), std::move(p));
}
