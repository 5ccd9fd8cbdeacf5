#include "VMHelper/items/VMCombineKeyMultiClickItem.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

void VMCombineKeyMultiClickItem::init() {
  VMDragItem::init();
  setIdentity(F::kCombinedKeysConfig, F::kMultiClick, "comkeymulticlick", "连续点击",
              "连续点击[组合]：模拟手指连续快速点击屏幕效果");
  setSerialClickDefaults();
  clearChord();
}

bool VMCombineKeyMultiClickItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  (void)touchID;
  init();
  const plat::Json& p = plat::valueRefFor(entry, F::kMultiClick);
  readChord(p);
  readSerialClick(p);
  readChordKeyAndDetail(p);
  return true;
}

void VMCombineKeyMultiClickItem::initWithTouchID(const std::string& touchID, float x, float y) {
  init();
  setX(x);
  setY(y);
  placeChord(touchID);
}

plat::Json VMCombineKeyMultiClickItem::layoutEntry(const VMFireKeys& fire) const {
  (void)fire;
  plat::Json p = plat::Json::object();
  writePointAndInterval(p);
  writeChord(p);
  writeRetouchAndDetail(p);
  return entryOf(F::kCombinedType, keyType(), std::move(p));
}
