#include "VMHelper/items/VMTPadStickItem.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMTouchpadKeys.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

void VMTPadStickItem::init() {
  VMDragItem::init();
  setIdentity(F::kTouchpadConfig, F::kNormal, "btntpadstick", "人物移动",
              "触摸板(摇杆)：模拟手指在屏幕指定圆圈内滑动，适用于控制人物移动，或者按下技能释放键时控制技能释放方向。");
  setTouchID(VMTouchpadKeys::kTouchID);
  setName(localized("摇杆模式"));
  setR(60.0);
  joystickR_ = 60.0;
  joystickV_ = 1.0;
  pointV_ = 1.0;
  slowSetp1_ = slowSetp2_ = F::kNoKey;
  slowFactor_ = 0.1;
  runSetp1_ = runSetp2_ = F::kNoKey;
  runFactor_ = 1.0;
}

bool VMTPadStickItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  (void)touchID;
  init();
  const plat::Json& p = plat::valueRefFor(entry, F::kNormal);
  setX(F::real(p, "x"));
  setY(F::real(p, "y"));
  joystickR_ = F::real(p, "r");
  setR(joystickR_);
  pointV_ = F::real(p, "mouse_v");
  // Layouts written before the pad kept these have none: no keys, and the
  // factors of a new item.
  slowSetp1_ = keyIdText(p, "slowModeKeyId", -1);
  slowSetp2_ = keyIdText(p, "lockSlowModeKeyId", -1);
  slowFactor_ = realOr(p, "slowFactor", slowFactor_);
  runSetp1_ = keyIdText(p, "runModeKeyId", -1);
  runSetp2_ = keyIdText(p, "lockRunModeKeyId", -1);
  runFactor_ = realOr(p, "runFactor", runFactor_);
  setDetail(detailOf(p));
  return true;
}

void VMTPadStickItem::initWithTouchID(const std::string& touchID, float x, float y) {
  (void)touchID;
  init();
  setX(x);
  setY(y);
}

plat::Json VMTPadStickItem::layoutEntry(const VMFireKeys& fire) const {
  (void)fire;
  plat::Json p = plat::Json::object();
  p["x"] = x();
  p["y"] = y();
  p["r"] = joystickR_;
  p["modeSwitchKey"] = VMTouchpadKeys::kModeSwitchKey;
  p["mouseClickKey"] = VMTouchpadKeys::kMouseClickKey;
  p["mouse_v"] = pointV_;
  // The slow and run keys the panel sets, under the stick's names, so that
  // they outlive the editor's items and the pad's stick honours them.
  p["slowModeKeyId"] = slowSetp1_;
  p["lockSlowModeKeyId"] = slowSetp2_;
  p["slowFactor"] = slowFactor_;
  p["runModeKeyId"] = runSetp1_;
  p["lockRunModeKeyId"] = runSetp2_;
  p["runFactor"] = runFactor_;
  p["detail"] = detail();
  return entryOf(F::kTouchpadMode, keyType(), std::move(p));
}
