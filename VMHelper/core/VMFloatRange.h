#pragma once
// Touches carry floats: a point walked beyond the float range reaches the
// game at infinity, and from there, moved back, as no number at all.
#include <algorithm>
#include <cmath>
#include <limits>

namespace VMFloatRange {

inline constexpr double kFarthest = std::numeric_limits<float>::max();

// A coordinate kept a number of the float range; no number at all becomes 0.
inline double within(double value) { return std::isnan(value) ? 0.0 : std::clamp(value, -kFarthest, kFarthest); }

}  // namespace VMFloatRange
