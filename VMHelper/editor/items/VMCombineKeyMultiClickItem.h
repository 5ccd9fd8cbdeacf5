#pragma once
// A combination serial click key ("combinedKeysConfig" type "multiClick"):
// taps at the item's point again and again while the chord is held.
#include <optional>
#include <string>

#include "VMHelper/editor/items/VMChordItem.h"
#include "VMHelper/editor/items/VMDragItem.h"

class VMCombineKeyMultiClickItem : public VMChordItem<VMDragItem> {
 public:
  VMCombineKeyMultiClickItem() : VMChordItem("VMCombineKeyMultiClickItem") {}

  void init() override;
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  void initWithTouchID(const std::string& touchID, float x, float y) override;
  plat::Json layoutEntry(const VMFireKeys& fire) const override;

  double mutClickInterval() const { return mutClickInterval_; }
  void setMutClickInterval(double ms) { mutClickInterval_ = ms; }
  const std::string& retouchFps() const { return retouchFps_; }
  void setRetouchFps(std::string value) { retouchFps_ = std::move(value); }

 private:
  double mutClickInterval_ = 0;
  std::string retouchFps_;
};
