#include "platform/ui/RangedValue.h"

#include <gtest/gtest.h>

#include <functional>

using plat::RangedValue;

namespace {

struct RangeCase {
  const char* what;
  std::function<void(RangedValue&)> change;
  double value;
  double fraction;
};

}  // namespace

TEST(RangedValueTest, TheValueStaysWithinTheRangeWhateverChanges) {
  // Each case starts from the range 0..10 holding 4.
  const RangeCase cases[] = {
      {"a value above the maximum", [](RangedValue& r) { r.setValue(12); }, 10, 1},
      {"a value below the minimum", [](RangedValue& r) { r.setValue(-3); }, 0, 0},
      {"a maximum lowered past the value", [](RangedValue& r) { r.setMaximum(2); }, 2, 1},
      {"a minimum raised past the value", [](RangedValue& r) { r.setMinimum(6); }, 6, 0},
      {"a maximum set below the minimum", [](RangedValue& r) { r.setMaximum(-5); }, 0, 0},
      {"a value within a range turned empty", [](RangedValue& r) { r.setMinimum(10), r.setValue(3); }, 10, 0},
      {"a widened range keeps the value", [](RangedValue& r) { r.setMinimum(-10), r.setMaximum(30); }, 4, 0.35},
  };
  for (const auto& c : cases) {
    RangedValue range(0, 10, 4);
    c.change(range);
    EXPECT_DOUBLE_EQ(range.value(), c.value) << c.what;
    EXPECT_DOUBLE_EQ(range.fraction(), c.fraction) << c.what;
  }
}
