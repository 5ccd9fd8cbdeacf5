#pragma once
// A combination two-point key ("combinedKeysConfig" type "twoPoint"): a tap
// at the press point when the chord goes down, one at the release point when
// it comes up.
#include <cstdint>
#include <optional>
#include <string>

#include "VMHelper/editor/items/VMDragItem.h"

class VMCombineKeyTwoPointItem : public VMDragItem {
 public:
  VMCombineKeyTwoPointItem() : VMDragItem("VMCombineKeyTwoPointItem") {}

  void init() override;
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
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
  plat::Json& cbKeys() { return cbKeys_; }
  const plat::Json& cbKeys() const { return cbKeys_; }
  void setCbKeys(plat::Json keys) { cbKeys_ = std::move(keys); }
  std::int32_t mouse() const { return mouse_; }
  void setMouse(std::int32_t value) { mouse_ = value; }
  std::int32_t joystickReset() const { return joystickReset_; }
  void setJoystickReset(std::int32_t value) { joystickReset_ = value; }

 private:
  std::string retouchFps_;
  double upX_ = 0;
  double upY_ = 0;
  std::string upPointImage_;
  plat::Json cbKeys_ = plat::Json::array();
  std::int32_t mouse_ = 0;
  std::int32_t joystickReset_ = 0;
};
