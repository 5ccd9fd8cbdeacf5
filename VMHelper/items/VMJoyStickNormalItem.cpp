#include "VMHelper/items/VMJoyStickNormalItem.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

void VMJoyStickNormalItem::init() {
  VMDragItem::init();
  setIdentity(F::kJoySticksConfig, F::kNormal, "joystickleft", "人物移动",
              "普通摇杆：模拟手指在屏幕指定圆圈内滑动，适用于控制人物移动，或者按下技能释放键时控制技能释放方向。");
  setStickDefaults();
  setMoveKeyDefaults();
}

bool VMJoyStickNormalItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  init();
  const plat::Json& p = plat::valueRefFor(entry, F::kNormal);
  readStickPlace(p);
  readMoveKeys(p);
  setSlowFactor(realOr(p, "slowFactor", 0.1));
  setRunFactor(realOr(p, "runFactor", 1.0));
  setDetail(detailOf(p));
  if (touchID) showAsStick(*touchID);
  return true;
}

plat::Json VMJoyStickNormalItem::layoutEntry(const VMFireKeys& fire) const {
  (void)fire;
  plat::Json p = plat::Json::object();
  p["x"] = x();
  p["y"] = y();
  p["r"] = joystickR();
  writeMoveKeys(p);
  p["detail"] = detail();
  return entryOf(F::kJoyStickType, keyType(), std::move(p));
}
