#pragma once
// The touch reset key ("keysConfig" kind "touchreset"): lifts every
// synthesized touch and rebuilds the virtual device. Its position only
// places its button; any place on the screen serves.
#include <string>

#include "VMHelper/items/VMKeyPointItem.h"

class VMTouchResetItem : public VMKeyPointItem {
 public:
  VMTouchResetItem() : VMKeyPointItem("VMTouchResetItem") {}

  void init() override;
};
