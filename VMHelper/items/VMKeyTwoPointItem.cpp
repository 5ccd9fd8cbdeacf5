#include "VMHelper/items/VMKeyTwoPointItem.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

void VMKeyTwoPointItem::init() {
  VMDragItem::init();
  setIdentity(F::kKeysConfig, F::kTwoPoint, "keytwopointpress", "按下松开点击",
              "按下松开点击(原弹窗模式)：按键按下和松开的瞬间，各进行一次点击。可以分别设置按下和松开的位置。多用于："
              "王者荣耀快捷开关小地图；穿越火线快捷开关小地图；穿越火线快捷切换蹲下与站起等。");
  setTwoPointDefaults("keytwopoint");
}

bool VMKeyTwoPointItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  init();
  const plat::Json& p = plat::valueRefFor(entry, F::kTwoPoint);
  readTwoPoints(p);
  readKeyAndDetail(touchID, p);
  return true;
}

void VMKeyTwoPointItem::initWithTouchID(const std::string& touchID, float x, float y) {
  init();
  setKey(touchID);
  placeBothPoints(x, y);
}

plat::Json VMKeyTwoPointItem::layoutEntry(const VMFireKeys& fire) const {
  (void)fire;
  plat::Json p = plat::Json::object();
  writePoints(p);
  writeSwitches(p);
  return entryOf(F::kKeyType, keyType(), std::move(p));
}
