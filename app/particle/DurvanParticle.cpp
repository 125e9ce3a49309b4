/*
 * Holds at most one particle system as a child; `init` and disposal both go through `release`, so
 * an old effect is gone before anything else happens, even when the new type is refused.
 */
#include "app/particle/DurvanParticle.h"

#include "app/particle/ParticleAsset.h"
#include "engine/core/Log.h"

namespace app {

void DurvanParticle::init(int type) {
  release();
  if (disposed()) return;
  if (type < 0 || type >= ParticleAsset::TYPES) {
    logWarning(LogCategory::App, "there is no particle effect ", type);
    return;
  }
  auto config = EmitterConfig::parse(ParticleAsset::particleXML(type));
  if (!config) return;  // parse has said why
  ps_ = addChild(make<ParticleSystem>(std::move(*config), ParticleAsset::particleTextrue()));
  ps_->start();
}

void DurvanParticle::release() {
  // `ps_` is emptied first, so a repeated call finds nothing to do.
  const Ref<ParticleSystem> gone = std::exchange(ps_, nullptr);
  if (!gone) return;
  gone->stop(true);
  gone->removeFromParent(true);
}

void DurvanParticle::onDispose() {
  release();
  Sprite::onDispose();
}

}  // namespace app
