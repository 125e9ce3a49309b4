/*
 * Runs a loop of shake and pause: shake() ends in onShaken(), which schedules the next shake(),
 * until deActive() kills both. The light is on only during a shake.
 */
#include "app/views/components/Craw.h"

#include "engine/core/Random.h"

namespace app {
namespace {

constexpr double shakeSeconds = 3, shakeAmplitude = pi / 12;
constexpr int shakeCount = 6;

}  // namespace

Craw::Craw(Ref<DisplayObject> claw, Ref<DisplayObject> light, Sprite& parent) : light_(std::move(light)) {
  parent.addChild(refTo(this));
  addChild(std::move(claw));
  addChild(light_);
  if (light_) light_->setVisible(false);
  active();
}

void Craw::active() {
  // Without this a second loop could overlap the first, and shake() could take a mid-swing angle
  // for the rest angle.
  deActive();
  // Drawn once per activation and used for each pause; a draw of 0.5 gives 3.75 s.
  delaySeconds_ = 3 + 1.5 * Random::current().next();
  shake();
}

void Craw::shake() {
  if (light_) light_->setVisible(true);
  restRotation_ = rotation();
  shake_ =
      tween(this, shakeSeconds).shakeRotation(shakeAmplitude, shakeCount).onComplete({this, &Craw::onShaken});
}

void Craw::onShaken() {
  if (light_) light_->setVisible(false);
  next_ = delayedCall(delaySeconds_, {this, &Craw::shake});
}

void Craw::deActive() {
  setAlpha(1);
  if (light_) light_->setVisible(false);
  if (shake_.active()) {
    shake_.kill();
    setRotation(restRotation_);  // a claw stopped mid-swing would stay tilted
  }
  next_.kill();
}

void Craw::onDispose() {
  deActive();
  Sprite::onDispose();
}

}  // namespace app
