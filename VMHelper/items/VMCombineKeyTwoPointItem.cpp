#include "VMHelper/items/VMCombineKeyTwoPointItem.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

void VMCombineKeyTwoPointItem::init() {
  VMDragItem::init();
  setIdentity(F::kCombinedKeysConfig, F::kTwoPoint, "comkeytwopointpress", "按下松开点击",
              "按下松开点击(原弹窗模式)：按键按下和松开的瞬间，各进行一次点击。可以分别设置按下和松开的位置。多用于："
              "王者荣耀快捷开关小地图；穿越火线快捷开关小地图；穿越火线快捷切换蹲下与站起等。");
  setTwoPointDefaults("comkeytwopoint");
  clearChord();
}

bool VMCombineKeyTwoPointItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  (void)touchID;
  init();
  const plat::Json& p = plat::valueRefFor(entry, F::kTwoPoint);
  readChord(p);
  readTwoPoints(p);
  setUpPointImage("comkeytwopoint");
  readChordKeyAndDetail(p);
  return true;
}

void VMCombineKeyTwoPointItem::initWithTouchID(const std::string& touchID, float x, float y) {
  init();
  placeBothPoints(x, y);
  placeChord(touchID);
}

plat::Json VMCombineKeyTwoPointItem::layoutEntry(const VMFireKeys& fire) const {
  (void)fire;
  plat::Json p = plat::Json::object();
  writePoints(p);
  writeChord(p);
  writeSwitches(p);
  return entryOf(F::kCombinedType, keyType(), std::move(p));
}
