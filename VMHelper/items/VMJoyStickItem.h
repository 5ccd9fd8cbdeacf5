#pragma once
// What the two stick kinds of "joySticksConfig" share: the stick's radius
// and speed, and the stick it shows as (left "0", right "1", the air mouse
// "2"), each kind with its own pictures. Each kind reads and writes its own
// entry; this class is never an item by itself.
#include <string>
#include <string_view>

#include "VMHelper/items/VMDragItem.h"

class VMJoyStickItem : public VMDragItem {
 public:
  void initWithTouchID(const std::string& touchID, float x, float y) override;
  // Learn-by-press: the left stick's, the right stick's and the air mouse's.
  void initLeftJoy();
  void initRightJoy();
  void initFeiShuJoy();

  double joystickR() const { return joystickR_; }
  void setJoystickR(double r) { joystickR_ = r; }
  double joystickV() const { return joystickV_; }
  void setJoystickV(double v) { joystickV_ = v; }

 protected:
  // The pictures are the image prefix with "left" or "right".
  VMJoyStickItem(std::string_view className, std::string imagePrefix)
      : VMDragItem(className), imagePrefix_(std::move(imagePrefix)) {}

  // Stick "0" shows as the left stick, any other as the right one.
  void showAsStick(const std::string& touchID);
  // The radius of a new stick, both as the item's and the stick's.
  void setStickDefaults();
  // The entry's position and radius.
  void readStickPlace(const plat::Json& parameters);

 private:
  void showAs(const char* touchID, bool left, const char* name);

  std::string imagePrefix_;
  double joystickR_ = 0;
  double joystickV_ = 0;
};
