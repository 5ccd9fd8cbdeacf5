#pragma once
// An on/off switch: a tap on it flips it and sends value-changed.
#include "platform/ui/Control.h"

namespace plat {

class Switch : public Control {
 public:
  // The platform's switch has one size whatever frame it is given.
  static constexpr Size kSize{51, 31};

  explicit Switch(Rect frame = {});

  bool isOn() const { return on_; }
  // Sets the value without sending value-changed, as the platform's does.
  void setOn(bool on);

 protected:
  void endTracking(const Touch* touch, Point point) override;

 private:
  bool on_ = false;
};

}  // namespace plat
