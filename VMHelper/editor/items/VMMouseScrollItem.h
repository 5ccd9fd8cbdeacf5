#pragma once
// A wheel notch that taps a point ("mouseConfig" member "scrollUp" or
// "scrollDown", kind "click").
#include <optional>
#include <string>

#include "VMHelper/editor/items/VMDragItem.h"

class VMMouseScrollItem : public VMDragItem {
 public:
  VMMouseScrollItem() : VMDragItem("VMMouseScrollItem") {}

  void init() override;
  // An entry without its parameter object gives the plain item, without a key.
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  // Any key but "scrollDown" makes the notch up.
  void initWithTouchID(const std::string& touchID, float x, float y) override;
  void initScrollUpItem();
  void initScrollDownItem();
  plat::Json layoutEntry(const VMFireKeys& fire) const override;
};
