#pragma once
// The wheel tap ("mouseConfig" "scrollUp" / "scrollDown" of kind "click"): a
// tap at (x, y) for every notch its wheel slot routes to it. The mouse view
// control raises its `permissions` above its own while the pointer shows
// (order "setWheelClickPermission"), so the wheel taps instead of scrolling
// the view.
#include <memory>

#include "VMHelper/actions/VMAction.h"

class VMLayoutEntry;

class VMWheelClickTouchAction : public VMAction {
 public:
  VMWheelClickTouchAction();

  // A new action with the properties the layout entry gives it; the registry
  // of action kinds makes it active.
  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

  void processEvent(const std::shared_ptr<VMEvent>& event) override;

  float x() const { return x_; }
  void setX(float x) { x_ = x; }
  float y() const { return y_; }
  void setY(float y) { y_ = y; }

  std::shared_ptr<plat::Touch> touch() const { return touch_; }

 protected:
  void describeProperties(Description& out) const override;

 private:
  float x_ = 0;
  float y_ = 0;
  std::shared_ptr<plat::Touch> touch_;
};
