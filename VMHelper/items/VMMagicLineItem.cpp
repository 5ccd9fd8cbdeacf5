#include "VMHelper/items/VMMagicLineItem.h"

#include <algorithm>
#include <cmath>

#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMDragItem.h"
#include "platform/foundation/Values.h"
#include "platform/ui/Screen.h"

using F = VMLayoutFormat;

void VMMagicLineItem::init() {
  configType_ = F::kGlobalConfig;
  enable_ = VMTouchManager::sharedManager()->isWZRY() ? 1 : 0;
  const plat::Size s = plat::Screen::mainScreen()->bounds().size;
  // Narrowed as the layout reads it back, so that a layout the editor wrote
  // with the default radius reads back into the same radius.
  r_ = static_cast<float>(kReferenceRadius * std::sqrt(s.width * s.width + s.height * s.height) / kReferenceDiagonal);
  size_ = 15.0;
  style_ = 0;
  keyValueA_ = plat::formatD(VMTouchManager::sharedManager()->getCombKey());
  keyValueB_ = plat::formatD(getHotKey());
}

bool VMMagicLineItem::kindAimsWithStick() {
  const std::string kind = VMTouchManager::sharedManager()->lastDataKind();
  return kind == "0" || kind == "3";
}

void VMMagicLineItem::initWithData(const plat::Json& lines) {
  init();
  const bool moba = VMTouchManager::sharedManager()->isWZRY();
  if (!lines.is_object()) {
    enable_ = moba && kindAimsWithStick() ? 1 : 0;
    style_ = 0;
    return;
  }
  if (moba) {
    const plat::Json& enable = plat::valueRefFor(lines, "enable");
    enable_ = enable.is_null() ? 1 : plat::integerValue(enable);
    if (!kindAimsWithStick()) enable_ = 0;
  } else {
    enable_ = 0;
  }
  r_ = F::real(lines, "r");
  style_ = plat::integerFor(lines, "style");
  size_ = F::real(lines, "size");
  const plat::Json& keys = plat::valueRefFor(lines, F::kKeys);
  if (keys.is_array() && keys.size() == 2) {
    keyValueA_ = plat::describe(keys[0]);
    keyValueB_ = plat::describe(keys[1]);
  }
}

plat::Json VMMagicLineItem::layoutEntry() const {
  plat::Json lines = plat::Json::object();
  lines["enable"] = enable_;
  lines["keys"] = plat::Json::array({keyValueA_, keyValueB_});
  lines["style"] = style_;
  lines["r"] = r_;
  lines["size"] = size_;
  return lines;
}

std::string VMMagicLineItem::hotKeyBName() const {
  return VMDragItem::titleAtIndex(plat::integerValueText(keyValueB_));
}
