#pragma once
// The MOBA map key ("keysConfig" kind "smobaMap"): while the key is held, a
// touch at the item's point is dragged by the chosen input at the map speed.
#include <optional>
#include <string>

#include "VMHelper/items/VMDragItem.h"

class VMKeySmobaMapItem : public VMDragItem {
 public:
  VMKeySmobaMapItem() : VMDragItem("VMKeySmobaMapItem") {}

  void init() override;
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  void initWithTouchID(const std::string& touchID, float x, float y) override;
  plat::Json layoutEntry(const VMFireKeys& fire) const override;

  double mapV() const { return mapV_; }
  void setMapV(double v) { mapV_ = v; }
  // Controller code "0".."3"; none until read or placed.
  const std::optional<std::string>& mapController() const { return mapController_; }
  void setMapController(std::optional<std::string> code) { mapController_ = std::move(code); }

 private:
  double mapV_ = 0;
  std::optional<std::string> mapController_;
};
