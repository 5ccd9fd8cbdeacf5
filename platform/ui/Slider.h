#pragma once
// A slider: a value between a minimum and a maximum, set by dragging the
// thumb. A drag moves the value by the finger's move along the track, so
// grabbing the thumb off-centre does not make it jump.
#include "platform/ui/Control.h"
#include "platform/ui/RangedValue.h"

namespace plat {

class Slider : public Control {
 public:
  static constexpr double kThumbWidth = 28;
  static constexpr double kThumbOutlineWidth = 1;
  static constexpr Color kThumbOutlineColor = Color::rgb(0, 0, 0, 0.25);

  explicit Slider(Rect frame = {});

  double value() const { return range_.value(); }
  // Clamped to the range; sends nothing.
  void setValue(double value);
  double minimumValue() const { return range_.minimum(); }
  void setMinimumValue(double v);
  double maximumValue() const { return range_.maximum(); }
  void setMaximumValue(double v);
  // YES: value-changed on every move; NO: once, at the lift.
  bool isContinuous() const { return continuous_; }
  void setContinuous(bool continuous) { continuous_ = continuous; }
  // Where the thumb is drawn and grabbed, in the slider's coordinates.
  Rect thumbRect() const;
  void drawRect(GraphicsContext& context, Rect rect) override;

 protected:
  bool beginTracking(const Touch& touch, Point point) override;
  bool continueTracking(const Touch& touch, Point point) override;
  void endTracking(const Touch* touch, Point point) override;

 private:
  RangedValue range_{0, 1};
  bool continuous_ = true;
  double grabValue_ = 0;
  double grabX_ = 0;
  bool moved_ = false;
};

}  // namespace plat
