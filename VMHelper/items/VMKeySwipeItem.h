#pragma once
// The swipe key ("keysConfig" kind "swipeMode"): a straight swipe from the
// item's point along a direction over a length.
#include <cstdint>
#include <optional>
#include <string>

#include "VMHelper/items/VMDragItem.h"

class VMKeySwipeItem : public VMDragItem {
 public:
  VMKeySwipeItem() : VMDragItem("VMKeySwipeItem") {}

  void init() override;
  // Whole degrees and a speed of at least 1 (the swipe must move).
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  void initWithTouchID(const std::string& touchID, float x, float y) override;
  void initItem(const std::string& touchID);
  plat::Json layoutEntry(const VMFireKeys& fire) const override;

  // Degrees; the panel offers multiples of 45.
  double angle() const { return angle_; }
  void setAngle(double degrees) { angle_ = degrees; }
  std::int32_t speed() const { return speed_; }
  void setSpeed(std::int32_t speed) { speed_ = speed; }
  // Points.
  double len() const { return len_; }
  void setLen(double len) { len_ = len; }

 private:
  double angle_ = 0;
  std::int32_t speed_ = 0;
  double len_ = 0;
};
