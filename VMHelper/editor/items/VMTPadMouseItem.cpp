#include "VMHelper/editor/items/VMTPadMouseItem.h"

#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/editor/items/VMKeyFireItem.h"
#include "VMHelper/editor/items/VMTouchpadKeys.h"
#include "VMHelper/layouts/VMLayoutFormat.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

void VMTPadMouseItem::init() {
  VMDragItem::init();
  setIdentity(F::kTouchpadConfig, F::kFps, "btntpadmouse", "视角移动",
              "触摸板(鼠标)：模拟手指在屏幕指定范围内移动，超出范围回到原点重新移动，适用于穿越火线类游戏控制视角。");
  setTouchID(VMTouchpadKeys::kTouchID);
  setName(localized("鼠标模式"));
  setR(60.0);
  mouseR_ = 60.0f;
  mouseV_ = 1.0f;
  mouseSpeialV_ = 1.0f;
  mouseMode_ = "0";
  autoRetouchMode_ = "0";
  aimModeV_ = 0.5f;
  aimKey_ = F::kNoKey;
  retouchDelayTime_ = VMTouchManager::sharedManager()->isQJCJ() ? 30.0f : 0.0f;
}

bool VMTPadMouseItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  (void)touchID;
  init();
  const plat::Json& p = plat::valueRefFor(entry, F::kFps);
  mouseV_ = F::real(p, "mouse_v");
  setX(F::real(p, "x"));
  setY(F::real(p, "y"));
  mouseR_ = F::real(p, "r");
  setR(mouseR_);
  mouseSpeialV_ = F::real(p, "v");
  mouseMode_ = textOf(p, "mode").value_or("0");
  autoRetouchMode_ = textOf(p, "autoRetouchMode").value_or("0");
  aimKey_ = keyIdText(p, "aimModeKey", -1);
  aimModeV_ = F::real(p, "aimModeV");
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
  p["x"] = x();
  p["y"] = y();
  p["r"] = mouseR_;
  p["v"] = mouseSpeialV_;
  VMKeyFireItem::writeFireKey(p, fire.stick.get());
  p["mode"] = mouseMode_;
  p["aimModeKey"] = aimKey_;
  p["aimModeV"] = aimModeV_;
  p["autoRetouchMode"] = autoRetouchMode_;
  p["modeSwitchKey"] = VMTouchpadKeys::kModeSwitchKey;
  p["mouseClickKey"] = VMTouchpadKeys::kMouseClickKey;
  p["mouse_v"] = mouseV_;
  p["detail"] = detail();
  p["retouchDelayTime"] = retouchDelayTime_;
  return entryOf(F::kTouchpadMode, keyType(), std::move(p));
}
