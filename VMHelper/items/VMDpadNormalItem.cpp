#include "VMHelper/items/VMDpadNormalItem.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

namespace {
constexpr const char* kDirections[] = {"up", "down", "left", "right"};
constexpr std::size_t kDirectionCount = 4;
}  // namespace

plat::Json VMDpadNormalItem::dpadJoystickKeyValues() { return plat::Json::array({"0", "1", "2", "3"}); }
plat::Json VMDpadNormalItem::dpadMouseKeyValues1() { return plat::Json::array({"94", "108", "107", "109"}); }
plat::Json VMDpadNormalItem::dpadMouseKeyValues3() { return plat::Json::array({"51", "52", "53", "54"}); }

void VMDpadNormalItem::init() {
  VMDragItem::init();
  setIdentity(F::kDpadsConfig, F::kNormal, "keypending", "人物移动",
              "十字键：由4个按键组合在一起，模拟手指在屏幕指定圆圈内滑动，适用于控制人物移动。");
  setName(localized("十字键"));
  setR(60.0);
  dpadR_ = 60.0f;
  dpadKeys_ = plat::Json::array();
  setMoveKeyDefaults();
}

bool VMDpadNormalItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  (void)touchID;
  init();
  const plat::Json& p = plat::valueRefFor(entry, F::kNormal);
  setX(F::real(p, "x"));
  setY(F::real(p, "y"));
  dpadR_ = F::real(p, "r");
  setR(dpadR_);
  for (const char* direction : kDirections) dpadKeys_.push_back(integerText(p, direction));
  readMoveKeys(p);
  // Unlike the stick, absent factors read as 0.
  setSlowFactor(F::real(p, "slowFactor"));
  setRunFactor(F::real(p, "runFactor"));
  setDetail(detailOf(p));
  const bool mouseKeys = isMouseKey(plat::valueRefFor(p, "up"));
  setTouchID(mouseKeys ? "2" : "0");
  setImage(mouseKeys ? "btndpadmouse" : "btndpad");
  return true;
}

void VMDpadNormalItem::initWithTouchID(const std::string& touchID) {
  init();
  const bool pad = touchID == "0";
  setImage(pad ? "btndpad" : "btndpadmouse");
  setTouchID(pad ? "0" : "2");
  dpadKeys_ = pad ? dpadJoystickKeyValues() : dpadMouseKeyValues1();
}

void VMDpadNormalItem::initWithTouchID(const std::string& touchID, float x, float y) {
  initWithTouchID(touchID);
  setX(x);
  setY(y);
}

plat::Json VMDpadNormalItem::layoutEntry(const VMFireKeys& fire) const {
  (void)fire;
  if (!dpadKeys_.is_array() || dpadKeys_.size() != kDirectionCount) return nullptr;
  plat::Json p = plat::Json::object();
  p["x"] = x();
  p["y"] = y();
  p["r"] = dpadR_;
  for (std::size_t i = 0; i < kDirectionCount; ++i) p[kDirections[i]] = plat::integerValue(dpadKeys_[i]);
  writeMoveKeys(p);
  p["detail"] = detail();
  return entryOf(F::kDpadType, keyType(), std::move(p));
}
