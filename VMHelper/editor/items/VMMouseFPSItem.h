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

#include "VMHelper/editor/items/VMDragItem.h"

class VMMouseFPSItem : public VMDragItem {
 public:
  VMMouseFPSItem() : VMDragItem("VMMouseFPSItem") {}

  void init() override;
  // The key argument is not read (the item is "mouseXY"); nor are
  // "retouchDelayTime" and the compensation members, which the writer fills.
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  plat::Json layoutEntry(const VMFireKeys& fire) const override;

  float mouseR() const { return mouseR_; }
  void setMouseR(float r) { mouseR_ = r; }
  // Pointer speed.
  float mouseV() const { return mouseV_; }
  void setMouseV(float v) { mouseV_ = v; }
  // View speed.
  float mouseSpeialV() const { return mouseSpeialV_; }
  void setMouseSpeialV(float v) { mouseSpeialV_ = v; }
  // "0" bounded, "1" borderless, "2" full screen.
  const std::string& mouseMode() const { return mouseMode_; }
  void setMouseMode(std::string mode) { mouseMode_ = std::move(mode); }
  const std::string& autoRetouchMode() const { return autoRetouchMode_; }
  void setAutoRetouchMode(std::string mode) { autoRetouchMode_ = std::move(mode); }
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
  float aimModeV() const { return aimModeV_; }
  void setAimModeV(float v) { aimModeV_ = v; }
  const std::string& aimKey() const { return aimKey_; }
  void setAimKey(std::string key) { aimKey_ = std::move(key); }
  float retouchDelayTime() const { return retouchDelayTime_; }
  void setRetouchDelayTime(float ms) { retouchDelayTime_ = ms; }

 private:
  float mouseR_ = 0;
  float mouseV_ = 0;
  float mouseSpeialV_ = 0;
  std::string mouseMode_;
  std::string autoRetouchMode_;
  std::string switchModeKey_;
  std::string switchMode2Key_;
  bool canScroll_ = false;
  std::string direction_;
  std::int32_t speed_ = 0;
  float aimModeV_ = 0;
  std::string aimKey_;
  float retouchDelayTime_ = 0;
};
