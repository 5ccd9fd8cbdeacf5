#pragma once
// The touchpad as view control ("touchpadConfig" mode "fps"): the pad moves
// a finger on the game's camera area, or the pointer. Its entry names the
// fire key of the stick's view control (the fire item on a pad key).
#include <optional>
#include <string>

#include "VMHelper/editor/items/VMDragItem.h"

class VMTPadMouseItem : public VMDragItem {
 public:
  VMTPadMouseItem() : VMDragItem("VMTPadMouseItem") {}

  void init() override;
  // "retouchDelayTime" is not read: the item keeps the game's own.
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  void initWithTouchID(const std::string& touchID, float x, float y) override;
  plat::Json layoutEntry(const VMFireKeys& fire) const override;

  float mouseR() const { return mouseR_; }
  void setMouseR(float r) { mouseR_ = r; }
  float mouseV() const { return mouseV_; }
  void setMouseV(float v) { mouseV_ = v; }
  float mouseSpeialV() const { return mouseSpeialV_; }
  void setMouseSpeialV(float v) { mouseSpeialV_ = v; }
  const std::string& mouseMode() const { return mouseMode_; }
  void setMouseMode(std::string mode) { mouseMode_ = std::move(mode); }
  const std::string& autoRetouchMode() const { return autoRetouchMode_; }
  void setAutoRetouchMode(std::string mode) { autoRetouchMode_ = std::move(mode); }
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
  float aimModeV_ = 0;
  std::string aimKey_;
  float retouchDelayTime_ = 0;
};
