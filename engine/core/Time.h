#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

namespace engine {

// Time is counted in whole ticks so that sums are exact. A second's ticks divide evenly by 24, 30, 60
// and 1000.
using Duration = std::chrono::duration<std::int64_t, std::ratio<1, 705'600'000>>;

// Negative and not-a-number lengths count as 0.
inline Duration fromSeconds(double seconds) {
  if (!(seconds > 0)) return Duration::zero();
  return Duration(std::llround(std::min(seconds, 1e9) * Duration::period::den));
}

inline double toSeconds(Duration duration) {
  return static_cast<double>(duration.count()) / Duration::period::den;
}

}  // namespace engine
