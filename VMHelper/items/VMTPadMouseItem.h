#pragma once
// The touchpad as view control ("touchpadConfig" mode "fps"): the pad moves
// a finger on the game's camera area, or the pointer. Its entry names the
// fire key of the stick's view control (the fire item on a pad key).
#include <optional>
#include <string>

#include "VMHelper/items/VMMouseViewItem.h"

class VMTPadMouseItem : public VMMouseViewItem {
 public:
  VMTPadMouseItem() : VMMouseViewItem("VMTPadMouseItem") {}

  void init() override;
  // "retouchDelayTime" is not read: the item keeps the game's own.
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  void initWithTouchID(const std::string& touchID, float x, float y) override;
  plat::Json layoutEntry(const VMFireKeys& fire) const override;
};
