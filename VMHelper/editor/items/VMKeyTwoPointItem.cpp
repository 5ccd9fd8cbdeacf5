#include "VMHelper/editor/items/VMKeyTwoPointItem.h"

#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/layouts/VMLayoutFormat.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

void VMKeyTwoPointItem::init() {
  VMDragItem::init();
  setIdentity(F::kKeysConfig, F::kTwoPoint, "keytwopointpress", "按下松开点击",
              "按下松开点击(原弹窗模式)：按键按下和松开的瞬间，各进行一次点击。可以分别设置按下和松开的位置。多用于："
              "王者荣耀快捷开关小地图；穿越火线快捷开关小地图；穿越火线快捷切换蹲下与站起等。");
  retouchFps_ = "0";
  upPointImage_ = "keytwopoint";
  mouse_ = 0;
  joystickReset_ = VMTouchManager::sharedManager()->isWZRY() ? 1 : 0;
}

bool VMKeyTwoPointItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  init();
  const plat::Json& p = plat::valueRefFor(entry, F::kTwoPoint);
  setX(F::real(p, "down_x"));
  setY(F::real(p, "down_y"));
  upX_ = F::real(p, "up_x");
  upY_ = F::real(p, "up_y");
  retouchFps_ = integerText(p, "needRetouchFPSPoint");
  mouse_ = plat::intValue(plat::valueRefFor(p, "mousePointerSwitch"));
  // Absent reads as 0 here, also in the MOBA game: the entry says what it is.
  joystickReset_ = plat::intValue(plat::valueRefFor(p, "stickReset"));
  readKeyAndDetail(touchID, p);
  return true;
}

void VMKeyTwoPointItem::initWithTouchID(const std::string& touchID, float x, float y) {
  init();
  setKey(touchID);
  setX(x);
  setY(y);
  upX_ = x;
  upY_ = y;
}

plat::Json VMKeyTwoPointItem::layoutEntry(const VMFireKeys& fire) const {
  (void)fire;
  plat::Json p = plat::Json::object();
  p["down_x"] = x();
  p["down_y"] = y();
  p["up_x"] = upX_;
  p["up_y"] = upY_;
  p["needRetouchFPSPoint"] = plat::integerValueText(retouchFps_);
  p["mousePointerSwitch"] = mouse_;
  p["detail"] = detail();
  p["stickReset"] = joystickReset_;
  return entryOf(F::kKeyType, keyType(), std::move(p));
}
