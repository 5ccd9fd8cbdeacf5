#include "VMHelper/items/VMKeyMobaItem.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Values.h"
#include "platform/ui/Device.h"

using F = VMLayoutFormat;

void VMKeyMobaItem::init() {
  VMDragItem::init();
  setIdentity(
      F::kKeysConfig, F::kMoba, "keymoba", "技能释放(moba)",
      "技能释放：模拟手指按下并在一个圆圈范围内划动，适用于王者荣耀等moba游戏的指向性技能，选择以后按住技能键的同"
      "时移动控制器，可以控制技能方向。");
  mobaR_ = plat::Device::currentDevice()->userInterfaceIdiom() == plat::UserInterfaceIdiom::Pad ? 135 : 76;
}

bool VMKeyMobaItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  init();
  const std::string kind = F::kindOf(entry, F::kKeyType);
  if (!kind.empty()) setKeyType(kind);
  const plat::Json& p = plat::valueRefFor(entry, keyType());
  setX(F::real(p, "x_touchDown"));
  setY(F::real(p, "y_touchDown"));
  mobaR_ = F::real(p, "r");
  setDottedCircleR(mobaR_);
  setShowDottedCircle(plat::intValue(plat::valueRefFor(p, "showR")));
  if (keyType() == F::kMoba) {
    controller_ = textOf(p, "controller");
    if (!controller_) controller_ = defaultController();
  } else {
    host_controller_ = textOf(p, "host_controller");
    slave_controller_ = textOf(p, "slave_controller");
    const std::int64_t host = plat::integerValue(plat::valueRefFor(p, "host_controller"));
    const std::int64_t slave = plat::integerValue(plat::valueRefFor(p, "slave_controller"));
    if (host == 0 && slave == 1) controller_ = "4";
    if (host == 0 && slave == 3) controller_ = "5";
  }
  readKeyAndDetail(touchID, p);
  return true;
}

void VMKeyMobaItem::initWithTouchID(const std::string& touchID, float x, float y) {
  init();
  setKey(touchID);
  setX(x);
  setY(y);
  controller_ = defaultController();
}

plat::Json VMKeyMobaItem::layoutEntry(const VMFireKeys& fire) const {
  (void)fire;
  plat::Json p = plat::Json::object();
  p["x_touchDown"] = x();
  p["y_touchDown"] = y();
  p["x_rotationCenter"] = x();
  p["y_rotationCenter"] = y();
  p["r"] = mobaR_;
  // A code the item does not hold is left out: the reader gives the device
  // kind's controller for a missing one.
  if (keyType() == F::kMoba) {
    if (controller_) p["controller"] = *controller_;
  } else {
    if (host_controller_) p["host_controller"] = *host_controller_;
    if (slave_controller_) p["slave_controller"] = *slave_controller_;
  }
  p["showR"] = showDottedCircle();
  p["detail"] = detail();
  return entryOf(F::kKeyType, keyType(), std::move(p));
}
