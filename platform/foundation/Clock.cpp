#include "platform/foundation/Clock.h"

#include <cassert>
#include <cmath>

namespace plat {

Nanos fromSeconds(double seconds) { return static_cast<Nanos>(std::llround(seconds * 1e9)); }
double toSeconds(Nanos ns) { return static_cast<double>(ns) / 1e9; }

double Clock::uptime() const { return bootOffset_ + toSeconds(now_); }

std::uint64_t Clock::ticks() const {
  const auto ns = static_cast<unsigned __int128>(fromSeconds(bootOffset_) + now_);
  return static_cast<std::uint64_t>(ns * kTimebaseDenom / kTimebaseNumer);
}

double Clock::wallNow() const { return wallBase_ + toSeconds(now_); }

void Clock::setNow(Nanos t) {
  assert(t >= now_ && "the virtual clock never goes back");
  if (t > now_) now_ = t;
}

}  // namespace plat
