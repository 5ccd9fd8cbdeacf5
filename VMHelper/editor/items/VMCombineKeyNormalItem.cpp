#include "VMHelper/editor/items/VMCombineKeyNormalItem.h"

#include "VMHelper/editor/items/VMCombineKeys.h"
#include "VMHelper/layouts/VMLayoutFormat.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

void VMCombineKeyNormalItem::init() {
  VMDragItem::init();
  setIdentity(F::kCombinedKeysConfig, F::kNormal, "keycom", "普通点击",
              "普通点击[组合]：模拟手指点击，适用大部分需要点击的按键。");
  retouchFps_ = "0";
  packMode_ = "0";
  cbKeys_ = plat::Json::array();
}

bool VMCombineKeyNormalItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  (void)touchID;
  init();
  const plat::Json& p = plat::valueRefFor(entry, F::kNormal);
  const plat::Json& keys = plat::valueRefFor(p, F::kKeys);
  if (const std::string why = VMCombineKeys::refusalOf(keys); !why.empty())
    return refuseEntry("combination key \"normal\"", why);
  setX(F::real(p, "x"));
  setY(F::real(p, "y"));
  if (keys.is_array()) cbKeys_ = keys;
  retouchFps_ = integerText(p, "needRetouchFPSPoint");
  packMode_ = integerText(p, "backpackMode");
  readKeyAndDetail(VMCombineKeys::keyOf(cbKeys_), p);
  return true;
}

void VMCombineKeyNormalItem::initWithTouchID(const std::string& touchID, float x, float y) {
  init();
  setX(x);
  setY(y);
  cbKeys_ = VMCombineKeys::chordFor(touchID);
  setKey(touchID);
}

plat::Json VMCombineKeyNormalItem::layoutEntry(const VMFireKeys& fire) const {
  (void)fire;
  plat::Json p = plat::Json::object();
  p["x"] = x();
  p["y"] = y();
  p["keys"] = cbKeys_.is_array() ? cbKeys_ : plat::Json::array();
  p["backpackMode"] = plat::integerValueText(packMode_);
  p["needRetouchFPSPoint"] = plat::integerValueText(retouchFps_);
  p["detail"] = detail();
  return entryOf(F::kCombinedType, keyType(), std::move(p));
}
