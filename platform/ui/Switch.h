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
  // A green track with the knob at the right when on, a grey one with the knob at the left when off.
  void drawRect(GraphicsContext& context, Rect rect) override;

 protected:
  void endTracking(const Touch* touch, Point point) override;

 private:
  bool on_ = false;
};

}  // namespace plat
