#include "VMHelper/items/VMTPadMouseItem.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMTouchpadKeys.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

void VMTPadMouseItem::init() {
  VMDragItem::init();
  setIdentity(F::kTouchpadConfig, F::kFps, "btntpadmouse", "视角移动",
              "触摸板(鼠标)：模拟手指在屏幕指定范围内移动，超出范围回到原点重新移动，适用于穿越火线类游戏控制视角。");
  setTouchID(VMTouchpadKeys::kTouchID);
  setName(localized("鼠标模式"));
  setR(60.0);
  setViewDefaults();
}

bool VMTPadMouseItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  (void)touchID;
  init();
  const plat::Json& p = plat::valueRefFor(entry, F::kFps);
  setMouseV(F::real(p, "mouse_v"));
  readViewControl(p);
  setR(mouseR());
  setDetail(detailOf(p));
  return true;
}

void VMTPadMouseItem::initWithTouchID(const std::string& touchID, float x, float y) {
  (void)touchID;
  init();
  setX(x);
  setY(y);
}

plat::Json VMTPadMouseItem::layoutEntry(const VMFireKeys& fire) const {
  plat::Json p = plat::Json::object();
  writeViewControl(p, fire.stick.get());
  p["modeSwitchKey"] = VMTouchpadKeys::kModeSwitchKey;
  p["mouseClickKey"] = VMTouchpadKeys::kMouseClickKey;
  p["mouse_v"] = mouseV();
  p["detail"] = detail();
  p["retouchDelayTime"] = retouchDelayTime();
  return entryOf(F::kTouchpadMode, keyType(), std::move(p));
}
