#include "VMHelper/items/VMKeyFireItem.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

void VMKeyFireItem::init() {
  VMDragItem::init();
  setIdentity(F::kKeysConfig, F::kFire, "keyfire", "射击扫射", "射击扫射：适用于穿越火线等射击类类游戏开火。");
  fireR_ = 60;
}

bool VMKeyFireItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  init();
  const plat::Json& p = plat::valueRefFor(entry, F::kFire);
  setX(F::real(p, "x"));
  setY(F::real(p, "y"));
  fireR_ = F::real(p, "r");
  setDottedCircleR(fireR_);
  setShowDottedCircle(plat::intValue(plat::valueRefFor(p, "showR")));
  readKeyAndDetail(touchID, p);
  return true;
}

void VMKeyFireItem::initWithTouchID(const std::string& touchID, float x, float y) {
  init();
  setKey(touchID);
  setX(x);
  setY(y);
}

plat::Json VMKeyFireItem::layoutEntry(const VMFireKeys& fire) const {
  (void)fire;
  plat::Json p = plat::Json::object();
  p["x"] = x();
  p["y"] = y();
  p["r"] = fireR_;
  p["showR"] = showDottedCircle();
  p["detail"] = detail();
  return entryOf(F::kKeyType, keyType(), std::move(p));
}

void VMKeyFireItem::writeFireKey(plat::Json& parameters, const VMKeyFireItem* fire) {
  if (!fire) {
    parameters["fireKeyId"] = F::kNoKey;
    parameters["fire_x"] = 0;
    parameters["fire_y"] = 0;
    parameters["fire_r"] = 0;
    return;
  }
  parameters["fireKeyId"] = fire->touchIDText();
  parameters["fire_x"] = fire->x();
  parameters["fire_y"] = fire->y();
  parameters["fire_r"] = fire->fireR();
}
