#include "VMHelper/items/VMTouchResetItem.h"

#include "VMHelper/format/VMLayoutFormat.h"

using F = VMLayoutFormat;

void VMTouchResetItem::init() {
  VMDragItem::init();
  setIdentity(F::kKeysConfig, F::kTouchReset, "keytouchreset", "失灵重置",
              "失灵重置：失灵通常是某些模拟点击未抬起造成的，失灵重置键的功能是尝试抬起所有模拟点击，以解除失灵。\n("
              "此按键可以放在屏幕任意位置)");
}
