#pragma once
// The two-point key ("keysConfig" kind "twoPoint"): a tap at the press point
// (the item's `x`, `y`) when the key goes down, one at the release point when
// it comes up. The release point has a button of its own in the editor.
#include <cstdint>
#include <optional>
#include <string>

#include "VMHelper/editor/items/VMDragItem.h"

class VMKeyTwoPointItem : public VMDragItem {
 public:
  VMKeyTwoPointItem() : VMDragItem("VMKeyTwoPointItem") {}

  // The stick reset is on by default in the MOBA game, where a minimap key
  // must not leave the movement stick held.
  void init() override;
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  // The release point starts on the press point.
  void initWithTouchID(const std::string& touchID, float x, float y) override;
  plat::Json layoutEntry(const VMFireKeys& fire) const override;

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

 private:
  std::string retouchFps_;
  double upX_ = 0;
  double upY_ = 0;
  std::string upPointImage_;
  std::int32_t mouse_ = 0;
  std::int32_t joystickReset_ = 0;
};
