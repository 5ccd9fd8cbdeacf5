#pragma once
// What the two two-point kinds share (a single key and a chord): a tap at the
// press point (the item's `x`, `y`) when the key goes down, one at the
// release point when it comes up, with the same switches. Each kind reads
// and writes its own entry around these members; this class is never an
// item by itself.
#include <cstdint>
#include <string>
#include <string_view>

#include "VMHelper/items/VMDragItem.h"

class VMTwoPointItem : public VMDragItem {
 public:
  const std::string& retouchFps() const { return retouchFps_; }
  void setRetouchFps(std::string value) { retouchFps_ = std::move(value); }
  double upX() const { return upX_; }
  void setUpX(double x) { upX_ = x; }
  double upY() const { return upY_; }
  void setUpY(double y) { upY_ = y; }
  const std::string& upPointImage() const { return upPointImage_; }
  void setUpPointImage(std::string image) { upPointImage_ = std::move(image); }
  // Pointer switch: non-zero opens the pointer at the press, closes it at the release.
  std::int32_t mouse() const { return mouse_; }
  void setMouse(std::int32_t value) { mouse_ = value; }
  std::int32_t joystickReset() const { return joystickReset_; }
  void setJoystickReset(std::int32_t value) { joystickReset_ = value; }

 protected:
  explicit VMTwoPointItem(std::string_view className) : VMDragItem(className) {}

  // The stick reset is on by default in the MOBA game, where a minimap key
  // must not leave the movement stick held.
  void setTwoPointDefaults(const char* upPointImage);
  // Both points at one place: a new item's release point starts on its press point.
  void placeBothPoints(float x, float y);
  // The points and the switches of the entry's parameters.
  void readTwoPoints(const plat::Json& parameters);
  // "down_x", "down_y", "up_x", "up_y", in the entry's order.
  void writePoints(plat::Json& parameters) const;
  // "needRetouchFPSPoint", "mousePointerSwitch", "detail", "stickReset", in
  // the entry's order.
  void writeSwitches(plat::Json& parameters) const;

 private:
  std::string retouchFps_;
  double upX_ = 0;
  double upY_ = 0;
  std::string upPointImage_;
  std::int32_t mouse_ = 0;
  std::int32_t joystickReset_ = 0;
};
