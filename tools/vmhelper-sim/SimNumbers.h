#pragma once
// Numbers on the simulator's command line and in session scripts. The text
// must be a plain decimal number as a whole ("12", "-0.5", "300.0"); the value
// then comes from the platform's conversions, like every number the library
// reads. Anything else ("12px", "0x10", "") is no number, so a typo is an
// error instead of a silent 0.
#include <cstdint>
#include <optional>
#include <string_view>

namespace simtool {

std::optional<std::int64_t> integerText(std::string_view text);
std::optional<double> realText(std::string_view text);

}  // namespace simtool
