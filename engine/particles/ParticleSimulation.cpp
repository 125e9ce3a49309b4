/*
 * Advances one emitter's particles by elapsed time. Each step first moves the living particles and
 * drops the dead, then works out which births fell inside the step and creates each at the age it
 * has reached by the step's end. At birth a particle's start and end values are drawn at random
 * and turned into rates per second over its life, so moving it only adds rates. Emission keeps its
 * own clock in emissionLeft_ and untilNext_, which carry over between steps.
 */
#include "engine/particles/ParticleSimulation.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Taking any finite step from infinity leaves infinity, so an endless emission needs no case of
// its own in advance.
constexpr double endless = std::numeric_limits<double>::infinity();
// Shorter lives would end within any frame, and their rates of change would be out of all proportion.
constexpr double shortestLife = 1e-3;

double radians(double degrees) { return degrees * pi / 180; }

}  // namespace

// 100 particles with a lifespan of 2 s give 50 births a second, which keeps about 100 alive. An
// infinite rate makes the interval in advance 0, and all free room is then filled in one step.
double ParticleSimulation::emissionRate() const {
  if (config_.maxParticles == 0) return 0;
  return config_.lifespan > 0 ? config_.maxParticles / config_.lifespan : endless;
}

// With untilNext_ at 0 the first birth falls at the very start of the next step. Particles from an
// earlier run stay.
void ParticleSimulation::start() {
  emissionLeft_ = config_.duration < 0 ? endless : config_.duration;
  untilNext_ = 0;
}

void ParticleSimulation::stop(bool clear) {
  emissionLeft_ = 0;
  if (clear) particles_.clear();
}

void ParticleSimulation::advance(double seconds, Random& random) {
  // Written as a negation so that NaN is turned away along with zero and negative times.
  if (!(seconds > 0)) return;
  // The old particles move before the births, since emit moves each new one by its own age; the
  // other order would move those twice.
  for (Particle& particle : particles_) move(particle, seconds);
  std::erase_if(particles_, [](const Particle& particle) { return particle.timeLeft <= 0; });

  if (emissionLeft_ <= 0) return;
  // Emission may end within the step: with 0.3 s left of a 0.5 s step, births fall in the first
  // 0.3 s only, yet their ages count to the end of the 0.5 s.
  const double window = std::min(seconds, emissionLeft_);
  emissionLeft_ -= seconds;
  const double rate = emissionRate();
  if (rate <= 0) return;
  if (untilNext_ >= window) {
    untilNext_ -= window;
    return;
  }
  // Births fall at untilNext_ and every interval after it, until the window closes; those for which there is
  // no room are lost, as the emitter keeps its rhythm.
  const double interval = 1 / rate;
  // At 50 births a second the interval is 0.02. With untilNext_ 0.01 and a window of 0.045,
  // floor(1.75) + 1 gives 2 births, at 0.01 and 0.03, and untilNext_ becomes 0.01 + 0.04 - 0.045 =
  // 0.005.
  const double births = interval > 0 ? std::floor((window - untilNext_) / interval) + 1 : endless;
  const double room = config_.maxParticles - static_cast<double>(particles_.size());
  // The minimum is taken before the cast because births may be infinite, which no int can hold.
  const int born = static_cast<int>(std::min(births, room));
  for (int i = 0; i < born; ++i) emit(seconds - (untilNext_ + i * interval), random);
  untilNext_ = interval > 0 ? std::max(0.0, untilNext_ + births * interval - window) : 0;
}

void ParticleSimulation::emit(double age, Random& random) {
  const EmitterConfig& c = config_;
  // A draw of 0.5 gives the value itself, a draw of 0 the value less its variance.
  const auto vary = [&](double value, double variance) { return value + variance * (random.next() * 2 - 1); };
  const double life = vary(c.lifespan, c.lifespanVariance);
  // A life that ended before the step did is never stored. The negation also refuses a NaN life,
  // and the lower limit keeps the divisions by life below in proportion.
  if (!(life >= shortestLife) || life <= age) return;

  Particle p;
  p.timeLeft = life;
  // The start is the emitter's own place, not the varied one below, so a particle born off centre
  // already has an outward direction for its radial acceleration.
  p.startX = emitter_.x;
  p.startY = emitter_.y;
  p.x = vary(emitter_.x, c.sourcePositionVariance.x);
  p.y = vary(emitter_.y, c.sourcePositionVariance.y);
  const double angle = radians(vary(c.angle, c.angleVariance));
  const double speed = vary(c.speed, c.speedVariance);
  p.velocityX = speed * std::cos(angle);
  p.velocityY = speed * std::sin(angle);
  p.radialAcceleration = vary(c.radialAcceleration, c.radialAccelerationVariance);
  p.tangentialAcceleration = vary(c.tangentialAcceleration, c.tangentialAccelerationVariance);

  p.radius = vary(c.maxRadius, c.maxRadiusVariance);
  p.radiusPerSecond = (vary(c.minRadius, c.minRadiusVariance) - p.radius) / life;
  p.turn = angle;
  p.turnPerSecond = radians(vary(c.rotatePerSecond, c.rotatePerSecondVariance));
  if (c.emitterType == EmitterConfig::Type::Radial) {
    p.x = emitter_.x - std::cos(p.turn) * p.radius;
    p.y = emitter_.y - std::sin(p.turn) * p.radius;
  }

  // Both ends are held at zero or above, so the size between them does not turn negative. Colours
  // are not limited here but when drawn.
  p.size = std::max(0.0, vary(c.startSize, c.startSizeVariance));
  p.sizePerSecond = (std::max(0.0, vary(c.finishSize, c.finishSizeVariance)) - p.size) / life;
  p.rotation = radians(vary(c.rotationStart, c.rotationStartVariance));
  p.rotationPerSecond = (radians(vary(c.rotationEnd, c.rotationEndVariance)) - p.rotation) / life;

  const auto varyColor = [&](const EmitterConfig::Color& color, const EmitterConfig::Color& variance) {
    // Braces evaluate the draws from left to right; as arguments of a function call their order
    // would be open, and with it which random number each channel gets.
    return EmitterConfig::Color{vary(color.red, variance.red), vary(color.green, variance.green),
                                vary(color.blue, variance.blue), vary(color.alpha, variance.alpha)};
  };
  p.color = varyColor(c.startColor, c.startColorVariance);
  const EmitterConfig::Color finish = varyColor(c.finishColor, c.finishColorVariance);
  p.colorPerSecond = {(finish.red - p.color.red) / life, (finish.green - p.color.green) / life,
                      (finish.blue - p.color.blue) / life, (finish.alpha - p.color.alpha) / life};

  // Brings the newborn to the end of the step. Appending in order of birth keeps the list oldest
  // first.
  move(p, age);
  particles_.push_back(p);
}

void ParticleSimulation::move(Particle& p, double seconds) const {
  // A particle with 0.01 s left moves by 0.01 s even in a longer step, so it ends at its finish
  // values and timeLeft comes to exactly 0, which advance takes as dead.
  const double dt = std::min(seconds, p.timeLeft);
  p.timeLeft -= dt;
  if (config_.emitterType == EmitterConfig::Type::Radial) {
    p.turn += p.turnPerSecond * dt;
    p.radius += p.radiusPerSecond * dt;
    p.x = emitter_.x - std::cos(p.turn) * p.radius;
    p.y = emitter_.y - std::sin(p.turn) * p.radius;
  } else {
    // Radial acceleration points away from where the particle was born, tangential across it.
    const double dx = p.x - p.startX, dy = p.y - p.startY;
    // The lower limit avoids dividing by zero at the birthplace, where both offsets are 0 and
    // neither acceleration then acts.
    const double distance = std::max(std::hypot(dx, dy), 0.01);
    const double outX = dx / distance, outY = dy / distance;
    // (-outY, outX) is the outward direction turned a quarter: right of the birthplace, out is (1,
    // 0) and the tangential push is (0, 1), down the screen. The position below uses the velocity
    // already updated here.
    p.velocityX += dt * (config_.gravity.x + outX * p.radialAcceleration - outY * p.tangentialAcceleration);
    p.velocityY += dt * (config_.gravity.y + outY * p.radialAcceleration + outX * p.tangentialAcceleration);
    p.x += p.velocityX * dt;
    p.y += p.velocityY * dt;
  }
  p.size += p.sizePerSecond * dt;
  p.rotation += p.rotationPerSecond * dt;
  p.color.red += p.colorPerSecond.red * dt;
  p.color.green += p.colorPerSecond.green * dt;
  p.color.blue += p.colorPerSecond.blue * dt;
  p.color.alpha += p.colorPerSecond.alpha * dt;
}

}  // namespace engine
