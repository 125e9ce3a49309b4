#include "app/views/components/ElasticButton.h"

#include "app/sound/SoundAssets.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/display/TouchEvent.h"

namespace app {
namespace {

constexpr double squeezeSeconds = 0.3, springSeconds = 0.5, pressedScale = 0.6;
constexpr double moveLimit = 38;
constexpr double rearmMilliseconds = 500;

}  // namespace

ElasticButton::ElasticButton(Ref<DisplayObject> img, Ref<DisplayObject> img2) {
  show(std::move(img), std::move(img2));
  addEventListener(TouchEvent::TOUCH, {this, &ElasticButton::onTouch});
}

void ElasticButton::changeSkin(Ref<DisplayObject> img, Ref<DisplayObject> img2) {
  removeChildren(true);
  show(std::move(img), std::move(img2));
}

void ElasticButton::show(Ref<DisplayObject> img, Ref<DisplayObject> img2) {
  if (img) {
    addChild(img);
    setPivot(static_cast<int>(img->width()) / 2, static_cast<int>(img->height()) / 2);
  }
  shadow = std::move(img2);
}

void ElasticButton::setEnable(bool value) {
  enable_ = value;
  setTouchable(value);
}

void ElasticButton::onTouch(TouchEvent& event) {
  event.stopPropagation();
  if (!touchId_) {
    const Touch* began = event.getTouch(this, TouchPhase::Began);
    if (!began || busy_ || !enable_) return;  // a touch that begins while busy is ignored to its end
    touchId_ = began->id;
    busy_ = true;
    pressPoint_ = began->getLocation(*this);
    if (shadow) {
      addChild(shadow);
      shadow->setVisible(true);
    }
    tween(this, squeezeSeconds)
        .scale(pressedScale)
        .ease(ease::cubicIn)
        .onComplete({this, &ElasticButton::onSqueezed});
    return;
  }
  for (const Touch* ended : event.getTouches(this, TouchPhase::Ended)) {
    if (ended->id != *touchId_) continue;
    touchId_.reset();
    // Taken in the button's own coordinates now, which grow as it shrinks.
    if (pressPoint_ && distance(ended->getLocation(*this), *pressPoint_) > moveLimit) moved_ = true;
    pressPoint_.reset();
    released_ = true;
    if (squeezed_) springBack();
    return;
  }
}

void ElasticButton::onSqueezed() {
  squeezed_ = true;
  if (released_) springBack();
}

void ElasticButton::springBack() {
  SoundAssets::playSFX("buttonclick");
  tween(this, springSeconds).scale(1).ease(ease::elasticOut).onComplete({this, &ElasticButton::onSprungBack});
}

void ElasticButton::onSprungBack() {
  if (shadow) shadow->setVisible(false);
  // A plain timer, so that paused tweens do not keep the button locked.
  rearmTimer_ = make<Timer>(rearmMilliseconds, 1);
  rearmTimer_->addEventListener(Timer::TIMER_COMPLETE, {this, &ElasticButton::rearm});
  rearmTimer_->start();
  if (std::exchange(moved_, false) || !reachable()) return;
  dispatchEventWith(CLICK);
}

// The click comes 0.8 s after the press: by then the owner may have hidden the button, made it or what holds
// it untouchable, or taken it away.
bool ElasticButton::reachable() const {
  if (!stage()) return false;
  for (const DisplayObject* at = this; at; at = at->parent()) {
    if (!at->visible() || !at->touchable()) return false;
  }
  return true;
}

void ElasticButton::rearm() {
  rearmTimer_ = nullptr;
  busy_ = squeezed_ = released_ = false;
}

void ElasticButton::onDispose() {
  if (rearmTimer_) rearmTimer_->stop();
  rearmTimer_ = nullptr;
  Sprite::onDispose();
}

}  // namespace app
