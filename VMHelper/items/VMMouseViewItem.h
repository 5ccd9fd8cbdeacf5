#pragma once
// What the two view controls driven by a pointer share (the mouse and the
// touchpad in their "fps" modes): the camera area's circle, the view and
// pointer speeds, the aim key and the retouch settings, read and written
// under the same names. Each kind places these in its own entry; this class
// is never an item by itself.
#include <string>
#include <string_view>

#include "VMHelper/items/VMDragItem.h"

class VMKeyFireItem;

class VMMouseViewItem : public VMDragItem {
 public:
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
  float aimModeV() const { return aimModeV_; }
  void setAimModeV(float v) { aimModeV_ = v; }
  const std::string& aimKey() const { return aimKey_; }
  void setAimKey(std::string key) { aimKey_ = std::move(key); }
  float retouchDelayTime() const { return retouchDelayTime_; }
  void setRetouchDelayTime(float ms) { retouchDelayTime_ = ms; }

 protected:
  explicit VMMouseViewItem(std::string_view className) : VMDragItem(className) {}

  // One game needs a pause before the view touch is put down again.
  void setViewDefaults();
  // The view control's parameters: position, circle, view speed, modes and
  // aim key. Not "retouchDelayTime": the item keeps the game's own.
  void readViewControl(const plat::Json& parameters);
  // "x", "y", "r", "v", the fire key, "mode", "aimModeKey", "aimModeV" and
  // "autoRetouchMode", in the entry's order.
  void writeViewControl(plat::Json& parameters, const VMKeyFireItem* fire) const;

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
