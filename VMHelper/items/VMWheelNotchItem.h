#pragma once
// What the two wheel notch kinds share ("mouseConfig" members "scrollUp" and
// "scrollDown"): the notch is the item's key and names it. Each kind reads
// and writes its own parameters; this class is never an item by itself.
#include <string>
#include <string_view>

#include "VMHelper/items/VMDragItem.h"

class VMWheelNotchItem : public VMDragItem {
 public:
  // Any key but "scrollDown" makes the notch up.
  void initWithTouchID(const std::string& touchID, float x, float y) override;
  void initScrollUpItem();
  void initScrollDownItem();

 protected:
  explicit VMWheelNotchItem(std::string_view className) : VMDragItem(className) {}

  // The notch as the item's key, named after it.
  void setNotch(const std::string& notch);
};
