#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <span>

#include "engine/core/Service.h"

namespace engine {

// The game's only source of chance: one seed gives one sequence, on every platform.
class Random : public Service<Random> {
 public:
  explicit Random(std::uint64_t seed) : generator_(seed) {}

  // Uniform in [0, 1).
  double next() {
    if (!queued_.empty()) {
      const double value = queued_.front();
      queued_.pop_front();
      return value;
    }
    return static_cast<double>(generator_() >> 11) * 0x1p-53;
  }

  // Starts the sequence of that seed; queued values still come first.
  void reseed(std::uint64_t seed) { generator_.seed(seed); }

  // For tests: these values are drawn next, in order, before the sequence resumes. Values outside [0, 1)
  // would break callers that scale a draw into an index, so they are refused.
  void queue(std::span<const double> values) {
    for (const double value : values) {
      if (value >= 0 && value < 1) {
        queued_.push_back(value);
      } else {
        logWarning(LogCategory::Core, "random value ", value, " refused: it must lie in [0, 1)");
      }
    }
  }
  void queue(std::initializer_list<double> values) { queue(std::span(values.begin(), values.size())); }

 private:
  std::mt19937_64 generator_;
  std::deque<double> queued_;
};

}  // namespace engine
