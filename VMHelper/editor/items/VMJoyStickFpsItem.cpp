#include "VMHelper/editor/items/VMJoyStickFpsItem.h"

#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/editor/items/VMKeyFireItem.h"
#include "VMHelper/layouts/VMLayoutFormat.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

void VMJoyStickFpsItem::init() {
  VMDragItem::init();
  setIdentity(F::kJoySticksConfig, F::kFps, "joystickleft", "视角移动",
              "FPS摇杆：模拟手指在屏幕指定范围内移动，超出范围回到原点重新移动，适用于穿越火线类游戏控制视角。");
  setName("");
  setR(60.0);
  joystickR_ = 60.0;
  joystickV_ = 1.0;
  stickMode_ = "0";
  autoRetouchMode_ = "0";
  aimModeV_ = 0.5;
  aimKey_ = F::kNoKey;
  retouchDelayTime_ = VMTouchManager::sharedManager()->isQJCJ() ? 30.0 : 0.0;
}

void VMJoyStickFpsItem::showAsStick(const std::string& touchID) {
  setTouchID(touchID);
  const bool left = plat::integerValueText(touchID) == 0;
  setImage(left ? "joystickfpsleft" : "joystickfpsright");
  setName(localized(left ? "左摇杆" : "右摇杆"));
}

bool VMJoyStickFpsItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  init();
  const plat::Json& p = plat::valueRefFor(entry, F::kFps);
  setX(F::real(p, "x"));
  setY(F::real(p, "y"));
  joystickR_ = F::real(p, "r");
  setR(joystickR_);
  joystickV_ = realOr(p, "v", 1.0);
  stickMode_ = textOf(p, "mode").value_or("0");
  autoRetouchMode_ = textOf(p, "autoRetouchMode").value_or("0");
  aimKey_ = keyIdText(p, "aimModeKey", -1);
  aimModeV_ = F::real(p, "aimModeV");
  setDetail(detailOf(p));
  if (touchID) showAsStick(*touchID);
  return true;
}

void VMJoyStickFpsItem::initWithTouchID(const std::string& touchID, float x, float y) {
  init();
  showAsStick(touchID);
  setX(x);
  setY(y);
}

void VMJoyStickFpsItem::initLeftJoy() {
  init();
  setTouchID("0");
  setImage("joystickfpsleft");
  setName(localized("左摇杆"));
}

void VMJoyStickFpsItem::initRightJoy() {
  init();
  setTouchID("1");
  setImage("joystickfpsright");
  setName(localized("右摇杆"));
}

void VMJoyStickFpsItem::initFeiShuJoy() {
  init();
  setTouchID("2");
  setImage("joystickfpsleft");
  setName(localized("飞鼠摇杆"));
}

plat::Json VMJoyStickFpsItem::layoutEntry(const VMFireKeys& fire) const {
  plat::Json p = plat::Json::object();
  p["x"] = x();
  p["y"] = y();
  p["r"] = joystickR_;
  p["v"] = joystickV_;
  VMKeyFireItem::writeFireKey(p, fire.stick.get());
  p["mode"] = stickMode_;
  p["aimModeKey"] = aimKey_;
  p["aimModeV"] = aimModeV_;
  p["autoRetouchMode"] = autoRetouchMode_;
  p["detail"] = detail();
  p["retouchDelayTime"] = retouchDelayTime_;
  return entryOf(F::kJoyStickType, keyType(), std::move(p));
}
