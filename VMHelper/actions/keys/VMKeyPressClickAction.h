#pragma once
// The press-click key ("keysConfig" kind "pressClick"): a 30 ms tap at
// (x, y) on every press, whatever the release does. Presses while a tap is
// in progress are dropped, so a key hammered faster than that taps at most
// once every 30 ms.
#include <memory>

#include "VMHelper/actions/VMAction.h"

class VMLayoutEntry;

class VMKeyPressClickAction : public VMAction {
 public:
  VMKeyPressClickAction();

  // A new action with the properties the layout entry gives it; the registry
  // of action kinds makes it active.
  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

  void makeActive() override;
  void processEvent(const std::shared_ptr<VMEvent>& event) override;

  float x() const { return x_; }
  void setX(float x) { x_ = x; }
  float y() const { return y_; }
  void setY(float y) { y_ = y; }

  std::shared_ptr<plat::Touch> touch() const { return touch_; }
  // A tap is in progress.
  bool lock() const { return lock_; }

 protected:
  void describeProperties(Description& out) const override;

 private:
  float x_ = 0;
  float y_ = 0;
  std::shared_ptr<plat::Touch> touch_;
  bool lock_ = false;
};
