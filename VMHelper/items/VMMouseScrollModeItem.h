#pragma once
// A wheel notch that swipes ("mouseConfig" member "scrollUp" or
// "scrollDown", kind "swipeMode"): from the item's point along a direction
// over a length.
#include <cstdint>
#include <optional>
#include <string>

#include "VMHelper/items/VMWheelNotchItem.h"

class VMMouseScrollModeItem : public VMWheelNotchItem {
 public:
  VMMouseScrollModeItem() : VMWheelNotchItem("VMMouseScrollModeItem") {}

  void init() override;
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  plat::Json layoutEntry(const VMFireKeys& fire) const override;

  std::int32_t angle() const { return angle_; }
  void setAngle(std::int32_t degrees) { angle_ = degrees; }
  std::int32_t speed() const { return speed_; }
  void setSpeed(std::int32_t speed) { speed_ = speed; }
  double len() const { return len_; }
  void setLen(double len) { len_ = len; }

 private:
  std::int32_t angle_ = 0;
  std::int32_t speed_ = 0;
  double len_ = 0;
};
