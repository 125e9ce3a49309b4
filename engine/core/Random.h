#pragma once

#include <cstdint>
#include <random>

#include "engine/core/Service.h"

namespace engine {

// The game's only source of chance: one seed gives one sequence, on every platform.
class Random : public Service<Random> {
 public:
  explicit Random(std::uint64_t seed) : generator_(seed) {}

  // Uniform in [0, 1).
  double next() { return static_cast<double>(generator_() >> 11) * 0x1p-53; }

 private:
  std::mt19937_64 generator_;
};

}  // namespace engine
