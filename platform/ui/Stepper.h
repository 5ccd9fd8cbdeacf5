#pragma once
// A stepper: a minus and a plus half; a press on either moves the value by
// one step within the range and sends value-changed when it moved.
#include "platform/ui/Control.h"
#include "platform/ui/RangedValue.h"

namespace plat {

class Stepper : public Control {
 public:
  // The platform's stepper has one size whatever frame it is given.
  static constexpr Size kSize{94, 29};

  explicit Stepper(Rect frame = {});

  double value() const { return range_.value(); }
  // Clamped to the range; sends nothing.
  void setValue(double value);
  double minimumValue() const { return range_.minimum(); }
  void setMinimumValue(double v);
  double maximumValue() const { return range_.maximum(); }
  void setMaximumValue(double v);
  double stepValue() const { return step_; }
  void setStepValue(double step) { step_ = step; }
  // YES: past one end the value continues from the other.
  bool wraps() const { return wraps_; }
  void setWraps(bool wraps) { wraps_ = wraps; }
  void drawRect(GraphicsContext& context, Rect rect) override;

 protected:
  bool beginTracking(const Touch& touch, Point point) override;

 private:
  RangedValue range_{0, 100};
  double step_ = 1;
  bool wraps_ = false;
};

}  // namespace plat
