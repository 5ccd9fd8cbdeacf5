#include "platform/foundation/Clock.h"

#include <cassert>
#include <cmath>
#include <limits>

namespace plat {

Nanos fromSeconds(double seconds) {
  if (seconds == 0 || std::isnan(seconds)) return 0;  // no delay is the common case
  // 2^63 is exact as a double while the largest Nanos is not.
  constexpr double kLimit = 9223372036854775808.0;
  const double ns = seconds * 1e9;
  if (ns >= kLimit) return std::numeric_limits<Nanos>::max();
  if (ns <= -kLimit) return std::numeric_limits<Nanos>::min();
  return static_cast<Nanos>(std::llround(ns));
}

Nanos saturatingAdd(Nanos t, Nanos d) {
  Nanos sum = 0;
  if (!__builtin_add_overflow(t, d, &sum)) return sum;
  return d > 0 ? std::numeric_limits<Nanos>::max() : std::numeric_limits<Nanos>::min();
}
double toSeconds(Nanos ns) { return static_cast<double>(ns) / 1e9; }

double Clock::uptime() const { return bootOffset_ + toSeconds(now_); }

std::uint64_t Clock::ticks() const {
  // Summed in 128 bits: a clock run to the end of its range still counts.
  const auto ns = static_cast<unsigned __int128>(fromSeconds(bootOffset_)) + static_cast<unsigned __int128>(now_);
  return static_cast<std::uint64_t>(ns * kTimebaseDenom / kTimebaseNumer);
}

double Clock::wallNow() const { return wallBase_ + toSeconds(now_); }

void Clock::setNow(Nanos t) {
  assert(t >= now_ && "the virtual clock never goes back");
  if (t > now_) now_ = t;
}

}  // namespace plat
