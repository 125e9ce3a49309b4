/*
 * Runs a particle simulation on the frame clock and draws each particle as one quad of the shared
 * texture. Every tick hands the simulation the time since the last one and reports a change if
 * there was or is anything to show. The ticks run only while the system emits or has living
 * particles.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/display/Painter.h"
#include "engine/display/Quad.h"

namespace engine {

ParticleSystem::ParticleSystem(EmitterConfig config, Ref<Texture> texture)
    : simulation_(std::move(config)), texture_(std::move(texture)) {
  setTouchable(false);
  setBlendMode(blendModeOf(simulation_.config().blendSource, simulation_.config().blendDestination));
}

void ParticleSystem::start() {
  if (disposed()) return;
  simulation_.start();
  // The clock is set only when the ticks were idle, or the first step would count the whole pause.
  // On a restart while running, resetting it would rob living particles of the time since the last
  // tick.
  if (!ticks_.started()) lastAdvance_ = FrameLoop::current().now();
  ticks_.start();
}

void ParticleSystem::stop(bool clear) {
  // Asked before the simulation clears, as the count is 0 afterwards.
  if (clear && numParticles() > 0) changed();
  simulation_.stop(clear);
  // If particles live on, the ticks continue and advance ends them after the last death.
  if (numParticles() == 0) ticks_.stop();
}

void ParticleSystem::setEmitterPosition(Point at) {
  if (std::isfinite(at.x) && std::isfinite(at.y)) simulation_.setEmitter(at);
}

void ParticleSystem::advance() {
  const Duration now = FrameLoop::current().now();
  const double seconds = toSeconds(now - std::exchange(lastAdvance_, now));
  const bool hadParticles = numParticles() > 0;
  simulation_.advance(seconds, Random::current());
  // The count from before matters too: the step in which the last particle dies must still report
  // a change.
  if (hadParticles || numParticles() > 0) changed();
  if (!isEmitting() && numParticles() == 0) ticks_.stop();
}

void ParticleSystem::draw(Painter& painter, const Matrix& matrix, double alpha) const {
  if (!texture_ || !(texture_->width() > 0)) return;
  const double width = texture_->width(), height = texture_->height();
  static const Quad::Corners whole = cornersOf({0, 0, 1, 1});
  // Limited first, as converting a double beyond the range of a byte is undefined. 0.5 becomes
  // 127.5 + 0.5 = 128.
  const auto channel = [](double value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0, 1.0) * 255 + 0.5);
  };
  for (const Particle& p : simulation_.particles()) {
    const double opacity = std::clamp(p.color.alpha, 0.0, 1.0) * alpha;
    if (p.size <= 0 || opacity <= 0) continue;
    // The texture's width is the particle's size; it turns about its centre.
    const double scale = p.size / width;
    // The scale is folded into the rotation: a texture 64 wide at size 32 has scale 0.5, so its
    // side edges lie 16 from the centre. Height takes the same scale, which keeps the picture's
    // proportions.
    const double cos = std::cos(p.rotation) * scale, sin = std::sin(p.rotation) * scale;
    const auto at = [&](double x, double y) {
      return Point{p.x + cos * x - sin * y, p.y + sin * x + cos * y};
    };
    const double right = width / 2, bottom = height / 2;
    painter.drawQuad(*texture_, true,
                     {at(-right, -bottom), at(right, -bottom), at(-right, bottom), at(right, bottom)}, whole,
                     matrix,
                     {channel(p.color.red), channel(p.color.green), channel(p.color.blue), channel(opacity)});
  }
}

void ParticleSystem::onDispose() {
  ticks_.stop();
  simulation_.stop(true);
  texture_ = nullptr;  // shared; the caller frees it
  DisplayObject::onDispose();
}

}  // namespace engine
