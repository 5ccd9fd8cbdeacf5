#pragma once
// The mouse as view control ("mouseConfig" member "mouseXY", view-control
// kind "fps"): the mouse moves a finger on the game's camera area, or, in
// pointer mode, the on-screen cursor; the middle button switches. The wheel
// may scroll the view. Its entry also names the fire key, which is the
// registry's fire item on a mouse key.
//
// It has no `initWithTouchID` of its own: made that way it stays root
// initialised and serves only as a kind-list candidate, which the current
// item always replaces.
#include <cstdint>
#include <optional>
#include <string>

#include "VMHelper/items/VMMouseViewItem.h"

class VMMouseFPSItem : public VMMouseViewItem {
 public:
  VMMouseFPSItem() : VMMouseViewItem("VMMouseFPSItem") {}

  void init() override;
  // The key argument is not read (the item is "mouseXY"); nor are
  // "retouchDelayTime" and the compensation members, which the writer fills.
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  plat::Json layoutEntry(const VMFireKeys& fire) const override;

  const std::string& switchModeKey() const { return switchModeKey_; }
  void setSwitchModeKey(std::string key) { switchModeKey_ = std::move(key); }
  const std::string& switchMode2Key() const { return switchMode2Key_; }
  void setSwitchMode2Key(std::string key) { switchMode2Key_ = std::move(key); }
  bool canScroll() const { return canScroll_; }
  void setCanScroll(bool on) { canScroll_ = on; }
  // "v" or "h".
  const std::string& direction() const { return direction_; }
  void setDirection(std::string direction) { direction_ = std::move(direction); }
  std::int32_t speed() const { return speed_; }
  void setSpeed(std::int32_t speed) { speed_ = speed; }

 private:
  std::string switchModeKey_;
  std::string switchMode2Key_;
  bool canScroll_ = false;
  std::string direction_;
  std::int32_t speed_ = 0;
};
