#include "VMHelper/items/VMKeyPressItem.h"

#include "VMHelper/format/VMLayoutFormat.h"

using F = VMLayoutFormat;

void VMKeyPressItem::init() {
  VMDragItem::init();
  setIdentity(F::kKeysConfig, F::kPressClick, "keypressclick", "按下点击",
              "按下点击：按下按键的瞬间，在屏幕上实现点击");
}
