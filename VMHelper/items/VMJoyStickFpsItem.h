#pragma once
// The stick as view control ("joySticksConfig" kind "fps"): a finger moved
// within a range on the game's camera area, put back at the centre at the
// range's edge, with an aim key that slows it. Its entry also names the fire
// key, which is the registry's fire item on a pad key.
#include <optional>
#include <string>

#include "VMHelper/items/VMJoyStickItem.h"

class VMJoyStickFpsItem : public VMJoyStickItem {
 public:
  VMJoyStickFpsItem() : VMJoyStickItem("VMJoyStickFpsItem", "joystickfps") {}

  // One game needs a pause before the view touch is put down again.
  void init() override;
  // "retouchDelayTime" is not read: the item keeps the game's own.
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  plat::Json layoutEntry(const VMFireKeys& fire) const override;

  const std::string& stickMode() const { return stickMode_; }
  void setStickMode(std::string mode) { stickMode_ = std::move(mode); }
  const std::string& autoRetouchMode() const { return autoRetouchMode_; }
  void setAutoRetouchMode(std::string mode) { autoRetouchMode_ = std::move(mode); }
  double aimModeV() const { return aimModeV_; }
  void setAimModeV(double v) { aimModeV_ = v; }
  const std::string& aimKey() const { return aimKey_; }
  void setAimKey(std::string key) { aimKey_ = std::move(key); }
  double retouchDelayTime() const { return retouchDelayTime_; }
  void setRetouchDelayTime(double ms) { retouchDelayTime_ = ms; }

 private:
  std::string stickMode_;
  std::string autoRetouchMode_;
  double aimModeV_ = 0;
  std::string aimKey_;
  double retouchDelayTime_ = 0;
};
