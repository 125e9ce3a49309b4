#pragma once

#include "app/Prelude.h"
#include "engine/display/Sprite.h"
#include "engine/particles/ParticleSystem.h"

namespace app {

// Plays one of the built-in particle effects (ParticleAsset) at its origin, from `init` until it is disposed.
// It takes no touches: they reach what lies beneath.
class DurvanParticle : public Sprite {
 public:
  // Builds and starts the effect of that type, in place of any before it; a type there is not builds
  // nothing, with a log line.
  void init(int type = 0);

  // The running effect, or none before `init` and after disposal.
  const Ref<ParticleSystem>& system() const { return ps_; }

 protected:
  void onDispose() override;

 private:
  // Stops the effect with its particles, and takes it away.
  void release();

  Ref<ParticleSystem> ps_;
};

}  // namespace app
