/*
 * Puts itself on the main container, plays a star clip once with a sound, and on the clip's end
 * runs the callback and disposes itself. Construction starts it all, so the caller need not keep a
 * reference.
 */
#include "app/views/components/DurvanStars.h"

#include "app/controllers/MC.h"
#include "app/sound/SoundAssets.h"
#include "engine/assets/AssetStore.h"

namespace app {

DurvanStars::DurvanStars(double x, double y, Sprite* /*pr*/, Action callback)
    : callback_(std::move(callback)) {
  setTouchable(false);
  setPosition(x, y);
  MC::instance().main->addChild(refTo(this));
  playStar();
}

void DurvanStars::playStar() {
  starMC_ = addChild(make<MovieClip>((*MC::assetManager)->getTextures("stars"), 20));
  starMC_->setLoop(false);
  // The pivot is the middle of the bottom edge, so the burst stands on the given point.
  starMC_->setPivot(starMC_->width() / 2, starMC_->height());
  starMC_->addEventListener(Event::COMPLETE, {this, &DurvanStars::onStarComplete});
  starMC_->play();
  SoundAssets::playSFX("starsound", true);
}

void DurvanStars::onStarComplete() {
  const auto self = refTo(this);  // the parent may hold the last reference
  // Taken out of the member first, so it cannot run twice.
  std::exchange(callback_, nullptr)();
  if (const auto star = std::exchange(starMC_, nullptr)) {
    star->stop();
    removeChild(star, true);
  }
  removeFromParent(true);
}

}  // namespace app
