#pragma once
// The press click key ("keysConfig" kind "pressClick"): one tap at the
// item's point the moment the key goes down. A position is all it has.
#include <string>

#include "VMHelper/items/VMKeyPointItem.h"

class VMKeyPressItem : public VMKeyPointItem {
 public:
  VMKeyPressItem() : VMKeyPointItem("VMKeyPressItem") {}

  void init() override;
};
