#pragma once
// Numbers on the simulator's command line and in session scripts. The text
// must be a plain decimal number as a whole ("12", "-0.5", "300.0"; a real
// may carry an exponent, "1.5e2"); the value then comes from the platform's
// conversions, like every number the library reads. Anything else ("12px",
// "0x10", "") is no number, so a typo is an error instead of a silent 0. A
// real beyond what a 32-bit float holds, or too close to 0 to be one and not
// 0 ("1e308", "1e-320"), is a number out of range: the library reads floats.
#include <cstdint>
#include <optional>
#include <string_view>

namespace simtool {

std::optional<std::int64_t> integerText(std::string_view text);
struct RealReading {
  std::optional<double> value;  // nothing when no number or out of range
  bool outOfRange = false;
};
RealReading readReal(std::string_view text);
std::optional<double> realText(std::string_view text);

}  // namespace simtool
