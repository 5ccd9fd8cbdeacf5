#pragma once
// The MOBA skill key ("keysConfig" kind "moba", or "moba2controller" when two
// inputs aim): presses at the skill point and, while the key is held, moves
// the touch within the skill radius by the aiming input.
//
// Controller codes: "0" left stick, "1" right stick, "2" mouse, "3" touchpad,
// "4" left then right stick, "5" left stick then touchpad. The two-input
// kinds keep their host and slave inputs and show as "4" or "5".
#include <optional>
#include <string>

#include "VMHelper/items/VMDragItem.h"

class VMKeyMobaItem : public VMDragItem {
 public:
  VMKeyMobaItem() : VMDragItem("VMKeyMobaItem") {}

  // The radius is larger on a pad, whose screen has more points.
  void init() override;
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  void initWithTouchID(const std::string& touchID, float x, float y) override;
  // The skill point is also written as the rotation centre, which the item
  // does not keep apart.
  plat::Json layoutEntry(const VMFireKeys& fire) const override;

  double mobaR() const { return mobaR_; }
  void setMobaR(double r) { mobaR_ = r; }
  const std::optional<std::string>& controller() const { return controller_; }
  void setController(std::optional<std::string> code) { controller_ = std::move(code); }
  const std::optional<std::string>& host_controller() const { return host_controller_; }
  void setHost_controller(std::optional<std::string> code) { host_controller_ = std::move(code); }
  const std::optional<std::string>& slave_controller() const { return slave_controller_; }
  void setSlave_controller(std::optional<std::string> code) { slave_controller_ = std::move(code); }

 private:
  double mobaR_ = 0;
  std::optional<std::string> controller_;
  std::optional<std::string> host_controller_;
  std::optional<std::string> slave_controller_;
};
