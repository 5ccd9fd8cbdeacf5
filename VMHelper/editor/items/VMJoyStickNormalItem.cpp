#include "VMHelper/editor/items/VMJoyStickNormalItem.h"

#include "VMHelper/layouts/VMLayoutFormat.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

void VMJoyStickNormalItem::init() {
  VMDragItem::init();
  setIdentity(F::kJoySticksConfig, F::kNormal, "joystickleft", "人物移动",
              "普通摇杆：模拟手指在屏幕指定圆圈内滑动，适用于控制人物移动，或者按下技能释放键时控制技能释放方向。");
  setName("");
  setR(60.0);
  joystickR_ = 60.0;
  joystickV_ = 1.0;
  slowSetp1_ = slowSetp2_ = F::kNoKey;
  slowFactor_ = 0.1;
  runSetp1_ = runSetp2_ = runSetp3_ = F::kNoKey;
  runFactor_ = 1.0;
}

void VMJoyStickNormalItem::showAsStick(const std::string& touchID) {
  setTouchID(touchID);
  const bool left = plat::integerValueText(touchID) == 0;
  setImage(left ? "joystickleft" : "joystickright");
  setName(localized(left ? "左摇杆" : "右摇杆"));
}

bool VMJoyStickNormalItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  init();
  const plat::Json& p = plat::valueRefFor(entry, F::kNormal);
  setX(F::real(p, "x"));
  setY(F::real(p, "y"));
  joystickR_ = F::real(p, "r");
  setR(joystickR_);
  slowSetp1_ = keyIdText(p, "slowModeKeyId", -1);
  slowSetp2_ = keyIdText(p, "lockSlowModeKeyId", -1);
  runSetp1_ = keyIdText(p, "runModeKeyId", -1);
  runSetp2_ = keyIdText(p, "lockRunModeKeyId", -1);
  runSetp3_ = keyIdText(p, "autoRunKeyId", -1);
  slowFactor_ = realOr(p, "slowFactor", 0.1);
  runFactor_ = realOr(p, "runFactor", 1.0);
  setDetail(detailOf(p));
  if (touchID) showAsStick(*touchID);
  return true;
}

void VMJoyStickNormalItem::initWithTouchID(const std::string& touchID, float x, float y) {
  init();
  showAsStick(touchID);
  setX(x);
  setY(y);
}

void VMJoyStickNormalItem::initLeftJoy() {
  init();
  setTouchID("0");
  setImage("joystickleft");
  setName(localized("左摇杆"));
}

void VMJoyStickNormalItem::initRightJoy() {
  init();
  setTouchID("1");
  setImage("joystickright");
  setName(localized("右摇杆"));
}

void VMJoyStickNormalItem::initFeiShuJoy() {
  init();
  setTouchID("2");
  setImage("joystickleft");
  setName(localized("飞鼠摇杆"));
}

plat::Json VMJoyStickNormalItem::layoutEntry(const VMFireKeys& fire) const {
  (void)fire;
  plat::Json p = plat::Json::object();
  p["x"] = x();
  p["y"] = y();
  p["r"] = joystickR_;
  p["slowModeKeyId"] = slowSetp1_;
  p["lockSlowModeKeyId"] = slowSetp2_;
  p["slowFactor"] = slowFactor_;
  p["runModeKeyId"] = runSetp1_;
  p["lockRunModeKeyId"] = runSetp2_;
  p["autoRunKeyId"] = runSetp3_;
  p["runFactor"] = runFactor_;
  p["detail"] = detail();
  return entryOf(F::kJoyStickType, keyType(), std::move(p));
}
