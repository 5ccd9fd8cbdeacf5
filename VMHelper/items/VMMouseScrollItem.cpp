#include "VMHelper/items/VMMouseScrollItem.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

void VMMouseScrollItem::init() {
  VMDragItem::init();
  setIdentity(F::kMouseConfig, F::kClick, "keynormal", "普通点击",
              "普通点击：模拟手指点击，适用大部分需要点击的按键。");
}

bool VMMouseScrollItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  init();
  const plat::Json& p = plat::valueRefFor(entry, F::kClick);
  if (!p.is_object()) return true;
  setX(F::real(p, "x"));
  setY(F::real(p, "y"));
  setDetail(detailOf(p));
  if (touchID) setNotch(*touchID);
  return true;
}

plat::Json VMMouseScrollItem::layoutEntry(const VMFireKeys& fire) const {
  (void)fire;
  return entryOf(F::kKeyType, keyType(), plat::Json{{"x", x()}, {"y", y()}, {"detail", detail()}});
}
