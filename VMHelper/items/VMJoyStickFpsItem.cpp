#include "VMHelper/items/VMJoyStickFpsItem.h"

#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMKeyFireItem.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

void VMJoyStickFpsItem::init() {
  VMDragItem::init();
  setIdentity(F::kJoySticksConfig, F::kFps, "joystickleft", "视角移动",
              "FPS摇杆：模拟手指在屏幕指定范围内移动，超出范围回到原点重新移动，适用于穿越火线类游戏控制视角。");
  setStickDefaults();
  stickMode_ = "0";
  autoRetouchMode_ = "0";
  aimModeV_ = 0.5;
  aimKey_ = F::kNoKey;
  retouchDelayTime_ = VMTouchManager::sharedManager()->isQJCJ() ? 30.0 : 0.0;
}

bool VMJoyStickFpsItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  init();
  const plat::Json& p = plat::valueRefFor(entry, F::kFps);
  readStickPlace(p);
  setJoystickV(realOr(p, "v", 1.0));
  stickMode_ = textOf(p, "mode").value_or("0");
  autoRetouchMode_ = textOf(p, "autoRetouchMode").value_or("0");
  aimKey_ = keyIdText(p, "aimModeKey", -1);
  aimModeV_ = F::real(p, "aimModeV");
  setDetail(detailOf(p));
  if (touchID) showAsStick(*touchID);
  return true;
}

plat::Json VMJoyStickFpsItem::layoutEntry(const VMFireKeys& fire) const {
  plat::Json p = plat::Json::object();
  p["x"] = x();
  p["y"] = y();
  p["r"] = joystickR();
  p["v"] = joystickV();
  VMKeyFireItem::writeFireKey(p, fire.stick.get());
  p["mode"] = stickMode_;
  p["aimModeKey"] = aimKey_;
  p["aimModeV"] = aimModeV_;
  p["autoRetouchMode"] = autoRetouchMode_;
  p["detail"] = detail();
  p["retouchDelayTime"] = retouchDelayTime_;
  return entryOf(F::kJoyStickType, keyType(), std::move(p));
}
