/*
 * Grows a card to full size while a sparkle plays at its centre, then shrinks it away and runs the
 * callback.
 */
#include "app/views/components/CollectionCard.h"

#include "app/controllers/MC.h"
#include "engine/anim/Tween.h"
#include "engine/assets/AssetStore.h"

namespace app {

CollectionCard::CollectionCard(Action callback) : callback_(std::move(callback)) {}

void CollectionCard::show(bool autoHide) {
  // Measured before the sparkle is added, whose own bounds could shift the centre.
  const Point center = getBounds(this).center();
  sparkle_ = addChild(make<MovieClip>((*MC::assetManager)->getTextures("cardEff"), 24));
  sparkle_->setPivot(sparkle_->width() / 2, sparkle_->height() / 2);
  sparkle_->setPosition(center.x, center.y);
  sparkle_->play();

  setScale(0.1);
  auto grow = tween(this, 0.5).scale(1);
  // The 2 s run from the end of the growth, so the card has left 3 s after show(): 0.5 + 2 + 0.5.
  if (autoHide) grow.onComplete({this, [this] { delayedCall(2, {this, &CollectionCard::hide}); }});
}

void CollectionCard::hide() {
  tween(this, 0.5).ease(ease::quadIn).scale(0.1).position(-470, -320).alpha(0.3).onComplete(callback_);
}

void CollectionCard::onDispose() {
  if (const auto sparkle = std::exchange(sparkle_, nullptr)) {
    sparkle->stop();
    removeChild(sparkle, true);
  }
  Sprite::onDispose();
}

}  // namespace app
