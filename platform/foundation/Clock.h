#pragma once
// The virtual clock of the simulated world. Nothing in the platform or the
// library reads the machine's clock: every timestamp, tick count and wall time
// is derived from this one, so tests and the simulator move time explicitly.
#include <cstdint>

namespace plat {

using Nanos = std::int64_t;

// Seconds (the platform's time-interval unit) to nanoseconds, rounded to the
// nearest nanosecond so that 0.1 s repeated ten times is exactly 1 s. Intervals
// come from layouts and servers: beyond the clock's range (about 292 years, or
// infinite) they saturate at its ends, and NaN is 0.
Nanos fromSeconds(double seconds);
double toSeconds(Nanos ns);
// t + d, held at the clock's ends instead of overflowing.
Nanos saturatingAdd(Nanos t, Nanos d);

class Clock {
 public:
  // Numerator and denominator of the tick timebase: ticks * numer / denom = ns.
  // 125/3 is the ratio of the devices the library runs on, so code that forgets
  // to apply the timebase shows up in tests.
  static constexpr std::uint32_t kTimebaseNumer = 125;
  static constexpr std::uint32_t kTimebaseDenom = 3;
  // A span of ticks in seconds, the timebase applied.
  static constexpr double secondsOfTicks(std::uint64_t ticks) {
    return static_cast<double>(ticks) * kTimebaseNumer / kTimebaseDenom / 1e9;
  }

  // Virtual nanoseconds since the world was created.
  Nanos now() const { return now_; }
  // Seconds since the device booted; touch timestamps use it.
  double uptime() const;
  // Monotonic tick count (apply the timebase to get nanoseconds).
  std::uint64_t ticks() const;
  // Seconds since 1970, virtual.
  double wallNow() const;
  void setWallBase(double secondsSince1970) { wallBase_ = secondsSince1970; }

  // Only the dispatcher moves time, and only forwards.
  void setNow(Nanos t);

 private:
  Nanos now_ = 0;
  // The device booted some time before the game started.
  double bootOffset_ = 3600.0;
  double wallBase_ = 1796947200.0;  // 2026-12-12 00:00:00 UTC
};

// The current world's wall time, seconds since 1970 (virtual): what the
// library reads where the system would ask for the current date.
double wallClockNow();

}  // namespace plat
