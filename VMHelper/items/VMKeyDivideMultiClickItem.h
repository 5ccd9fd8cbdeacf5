#pragma once
// The divided serial click key ("keysConfig" kind "divideMultiClick"): while
// the key is held, taps all its points one after the other, again and again. The item's own position is
// always the first point, where the editor puts its main button.
#include <cstdint>
#include <optional>
#include <string>

#include "VMHelper/items/VMDividePointsItem.h"

class VMKeyDivideMultiClickItem : public VMDividePointsItem {
 public:
  VMKeyDivideMultiClickItem() : VMDividePointsItem("VMKeyDivideMultiClickItem") {}

  void init() override;
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  plat::Json layoutEntry(const VMFireKeys& fire) const override;

  // Milliseconds from one pass over the points to the next; 0 for a new item.
  double mutClickInterval() const { return mutClickInterval_; }
  void setMutClickInterval(double ms) { mutClickInterval_ = ms; }

 private:
  double mutClickInterval_ = 0;
};
