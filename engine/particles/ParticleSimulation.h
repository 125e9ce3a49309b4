#pragma once

#include <vector>

#include "engine/core/Random.h"
#include "engine/particles/EmitterConfig.h"

namespace engine {

// One particle, in the coordinates of its emitter. Colours run from 0 to 1 and may leave that range between
// their ends; angles are in radians.
struct Particle {
  double x = 0, y = 0;
  double startX = 0, startY = 0;  // where the emitter was at its birth
  double velocityX = 0, velocityY = 0;
  double radialAcceleration = 0, tangentialAcceleration = 0;
  double radius = 0, radiusPerSecond = 0, turn = 0, turnPerSecond = 0;  // of radial emitters
  double size = 0, sizePerSecond = 0;
  double rotation = 0, rotationPerSecond = 0;
  EmitterConfig::Color color, colorPerSecond{0, 0, 0, 0};
  double timeLeft = 0;
};

// The particles of one emitter description and their motion, apart from drawing, so that it runs anywhere.
// The emission rate is maxParticles / lifespan, and no more than maxParticles live at once.
class ParticleSimulation {
 public:
  explicit ParticleSimulation(EmitterConfig config) : config_(std::move(config)) {}

  const EmitterConfig& config() const { return config_; }
  // Particles per second; infinite for a lifespan of 0.
  double emissionRate() const;

  // Emits for the description's duration from now.
  void start();
  // Emits no more; `clear` also takes away the particles there are.
  void stop(bool clear);
  bool emitting() const { return emissionLeft_ > 0; }

  // Where new particles are born; gravity draws each towards where it was born.
  Point emitter() const { return emitter_; }
  void setEmitter(Point at) { emitter_ = at; }

  // Moves every particle on, lets those whose time is up go, and emits new ones. Births are drawn from
  // `random`.
  void advance(double seconds, Random& random);

  // Oldest first.
  const std::vector<Particle>& particles() const { return particles_; }

 private:
  void emit(double age, Random& random);
  void move(Particle& particle, double seconds) const;

  EmitterConfig config_;
  std::vector<Particle> particles_;
  Point emitter_;
  double emissionLeft_ = 0;  // seconds; infinite while endless
  double untilNext_ = 0;     // seconds from now to the next birth
};

}  // namespace engine
