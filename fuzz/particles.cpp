/*
 * Runs a simulation from each description that parses and aborts when its particle count or one of
 * the listed values breaks the bounds.
 */
#include <cmath>
#include <cstdlib>

#include "engine/particles/ParticleSimulation.h"
#include "fuzz/Quiet.h"

// Whatever a description says, what it makes stays within its limit and never holds a number that is not one.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace engine;
  static Random random(1);
  const auto config = EmitterConfig::parse({reinterpret_cast<const char*>(data), size});
  if (!config) return 0;
  // Checked before the run, as a negative limit cast to an unsigned size below would let any count
  // pass.
  if (config->maxParticles < 0 || config->maxParticles > EmitterConfig::particleLimit || config->lifespan < 0)
    std::abort();
  ParticleSimulation simulation(*config);
  simulation.start();
  // A huge step sits between ordinary ones, so the last shows whether the state it leaves still
  // works.
  for (const double step : {1 / 30.0, 0.25, 1e4, 1 / 60.0}) {
    simulation.advance(step, random);
    if (simulation.particles().size() > static_cast<std::size_t>(config->maxParticles)) std::abort();
    for (const Particle& p : simulation.particles()) {
      for (const double value :
           {p.x, p.y, p.velocityX, p.velocityY, p.radius, p.size, p.rotation, p.color.red, p.color.alpha}) {
        if (!std::isfinite(value)) std::abort();
      }
    }
  }
  return 0;
}
