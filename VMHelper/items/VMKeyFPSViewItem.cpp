#include "VMHelper/items/VMKeyFPSViewItem.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

void VMKeyFPSViewItem::init() {
  VMDragItem::init();
  setIdentity(F::kKeysConfig, F::kFpsView, "keysfpsview", "吃鸡视角", "吃鸡视角：吃鸡类游戏视角转动使用。");
  fpsViewV_ = 1;
  fpsViewMode_ = "0";
  fpsViewR_ = 60;
}

bool VMKeyFPSViewItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  init();
  const plat::Json& p = plat::valueRefFor(entry, F::kFpsView);
  setX(F::real(p, "x"));
  setY(F::real(p, "y"));
  fpsViewV_ = F::real(p, "v");
  fpsViewR_ = F::real(p, "r");
  fpsViewController_ = textOf(p, "controller");
  if (!fpsViewController_) fpsViewController_ = defaultController();
  fpsViewMode_ = textOf(p, "mode");
  if (!fpsViewMode_) fpsViewMode_ = "0";
  if (*fpsViewMode_ == "1") {
    setShowDottedCircle(1);
    setDottedCircleR(fpsViewR_);
  } else {
    setShowDottedCircle(0);
  }
  readKeyAndDetail(touchID, p);
  return true;
}

void VMKeyFPSViewItem::initWithTouchID(const std::string& touchID, float x, float y) {
  init();
  setKey(touchID);
  setX(x);
  setY(y);
  fpsViewController_ = defaultController();
}

plat::Json VMKeyFPSViewItem::layoutEntry(const VMFireKeys& fire) const {
  (void)fire;
  plat::Json p = plat::Json::object();
  p["x"] = x();
  p["y"] = y();
  p["v"] = fpsViewV_;
  p["controller"] = fpsViewController_.value_or("1");
  p["mode"] = fpsViewMode_.value_or("0");
  p["r"] = fpsViewR_;
  p["detail"] = detail();
  return entryOf(F::kKeyType, keyType(), std::move(p));
}
