#pragma once

#include "engine/assets/Texture.h"
#include "engine/core/FrameSubscription.h"
#include "engine/display/DisplayObject.h"
#include "engine/particles/ParticleSimulation.h"

namespace engine {

// Particles of an emitter description drawn as tinted copies of one texture, which the caller shares between
// systems: a system makes no picture of its own. It moves on the shared animation clock (the clip phase),
// from `start` until it is stopped and its last particle has gone, and is never touchable. Its blend mode is
// the description's; its bounds are its origin alone.
class ParticleSystem : public DisplayObject {
 public:
  // Without a texture the particles move but show nothing.
  ParticleSystem(EmitterConfig config, Ref<Texture> texture);

  // Emits from now for the description's duration.
  void start();
  // Emits no more; the particles there are live on unless `clear` takes them away at once.
  void stop(bool clear = false);
  bool isEmitting() const { return simulation_.emitting(); }

  const EmitterConfig& config() const { return simulation_.config(); }
  double emissionRate() const { return simulation_.emissionRate(); }
  int numParticles() const { return static_cast<int>(simulation_.particles().size()); }
  const std::vector<Particle>& particles() const { return simulation_.particles(); }

  // In the system's own coordinates; the origin unless moved. Particles already born stay where they are.
  Point emitterPosition() const { return simulation_.emitter(); }
  void setEmitterPosition(Point at);

  DisplayObject* hitTest(Point) override { return nullptr; }
  void draw(Painter& painter, const Matrix& matrix, double alpha) const override;

 protected:
  std::optional<Rect> localRect() const override { return std::nullopt; }
  void onDispose() override;

 private:
  void advance();

  ParticleSimulation simulation_;
  Ref<Texture> texture_;
  Duration lastAdvance_{};
  FrameSubscription ticks_{Phase::Clips, {this, &ParticleSystem::advance}};
};

}  // namespace engine
