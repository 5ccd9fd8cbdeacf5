#pragma once
// A value held within a minimum and a maximum, as sliders and steppers keep
// theirs. Moving either end takes the value along into the new range; a
// maximum set below the minimum leaves the minimum as the only value.
#include <algorithm>

namespace plat {

class RangedValue {
 public:
  RangedValue(double minimum, double maximum, double value = 0) : min_(minimum), max_(maximum) { setValue(value); }

  double value() const { return value_; }
  void setValue(double value) { value_ = std::clamp(value, min_, std::max(min_, max_)); }
  double minimum() const { return min_; }
  void setMinimum(double minimum) {
    min_ = minimum;
    setValue(value_);
  }
  double maximum() const { return max_; }
  void setMaximum(double maximum) {
    max_ = maximum;
    setValue(value_);
  }
  // Where the value stands in the range, 0 at the minimum and 1 at the
  // maximum; 0 when the range is empty.
  double fraction() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0; }

 private:
  double min_;
  double max_;
  double value_ = 0;
};

}  // namespace plat
