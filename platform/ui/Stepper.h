#pragma once
// A stepper: a minus and a plus half; a press on either moves the value by
// one step within the range and sends value-changed when it moved.
#include "platform/ui/Control.h"

namespace plat {

class Stepper : public Control {
 public:
  // The platform's stepper has one size whatever frame it is given.
  static constexpr Size kSize{94, 29};

  explicit Stepper(Rect frame = {});

  double value() const { return value_; }
  void setValue(double value);
  double minimumValue() const { return min_; }
  void setMinimumValue(double v);
  double maximumValue() const { return max_; }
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
  double value_ = 0;
  double min_ = 0;
  double max_ = 100;
  double step_ = 1;
  bool wraps_ = false;
};

}  // namespace plat
