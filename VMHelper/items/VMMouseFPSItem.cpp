#include "VMHelper/items/VMMouseFPSItem.h"

#include <algorithm>

#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

namespace {
constexpr std::int32_t kDefaultScrollSpeed = 20;
// The brand's mouse: the left button clicks in pointer mode, the middle one
// switches modes.
constexpr std::int64_t kClickKey = 25;
constexpr std::int64_t kSwitchKey = 27;
}  // namespace

void VMMouseFPSItem::init() {
  VMDragItem::init();
  setIdentity(F::kMouseConfig, F::kFps, "btnmouse", "鼠标(控制视角)",
              "鼠标：模拟手指在屏幕指定范围内移动，超出范围回到原点重新移动，适用于穿越火线类游戏控制视角。");
  setTouchID(F::kMouseXY);
  setName(localized("鼠标"));
  setViewDefaults();
  switchModeKey_ = plat::formatD(kSwitchKey);
  switchMode2Key_ = F::kNoKey;
  canScroll_ = true;
  direction_ = "v";
  speed_ = kDefaultScrollSpeed;
  setShowDottedCircle(1);
}

bool VMMouseFPSItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  (void)touchID;
  init();
  const plat::Json& normal = plat::valueRefFor(entry, F::kNormalMouse);
  const plat::Json& special = plat::valueRefFor(entry, F::kSpecialMouse);
  const plat::Json& p = plat::valueRefFor(special, F::kindOf(special, F::kSpecialMode));
  setMouseV(F::real(normal, "v"));
  const plat::Json& scroll = plat::valueRefFor(p, F::kScrollMode);
  if (!plat::valueRefFor(scroll, "direction").is_null()) {
    canScroll_ = true;
    direction_ = plat::describe(plat::valueRefFor(scroll, "direction"));
    speed_ = std::max(plat::intValue(plat::valueRefFor(scroll, "speed")), std::int32_t{1});
  } else {
    canScroll_ = false;
    direction_ = "v";
    speed_ = kDefaultScrollSpeed;
  }
  switchModeKey_ = keyIdText(entry, F::kSwitchModeKey, kSwitchKey);
  switchMode2Key_ = keyIdText(entry, F::kSwitchMode2Key, -1);
  readViewControl(p);
  setDottedCircleR(mouseR());
  setImage("btnmouse");
  setR(p.is_null() ? 0.0 : 20.0);
  setDetail(detailOf(p));
  setShowDottedCircle(plat::integerValueText(mouseMode()) == 0 ? 1 : 0);
  return true;
}

plat::Json VMMouseFPSItem::layoutEntry(const VMFireKeys& fire) const {
  plat::Json p = plat::Json::object();
  writeViewControl(p, fire.mouse.get());
  p["detail"] = detail();
  p["retouchDelayTime"] = retouchDelayTime();
  p["compensation"] = 1;
  p["compensationKeyId"] = -1;
  p["compensationInterval"] = 0.01;
  p[F::kScrollMode] = canScroll_ ? plat::Json{{"direction", direction_}, {"speed", speed_}} : plat::Json::object();

  plat::Json entry = plat::Json::object();
  entry[F::kNormalMouse] = plat::Json{{"v", mouseV()}, {"clickKeyId", kClickKey}};
  plat::Json special = plat::Json::object();
  special[F::kSpecialMode] = keyType();
  special[F::kFps] = std::move(p);
  entry[F::kSpecialMouse] = std::move(special);
  entry[F::kSwitchModeKey] = switchModeKey_;
  entry[F::kSwitchMode2Key] = switchMode2Key_;
  return entry;
}
