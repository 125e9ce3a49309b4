/*
 * Builds the picture in layers, back to front, then runs a chain of tweens in which each
 * completion starts the next: the cover fades, then the dots, then the whole view, and finish
 * calls the callback. Beside that chain, the frame listener turns and grows the dot layer, and
 * steps the dots until fadeStars clears blinking_.
 */
#include "app/views/logo/VX_Logo.h"

#include <numbers>

#include "app/Const.h"
#include "app/EmbedAssets.h"
#include "app/views/logo/Star.h"
#include "engine/anim/Tween.h"
#include "engine/classic/TimelineClip.h"

namespace app {
namespace {

constexpr double coverAlpha = 0.7, coverSeconds = 1.5, starsSeconds = 0.7, logoSeconds = 1;
constexpr double growth = 0.002;  // of the dot layer's scales, a frame
constexpr double clipScale = 0.6;

}  // namespace

VX_Logo::VX_Logo(Action callback) : callback_(std::move(callback)) {
  setName("logo");
  const Rect screen{0, 0, Const::WIDTH, Const::HEIGHT};
  background_ = addChild(make<classic::Shape>());
  if (const auto picture = EmbedAssets::get("logoBG")) background_->fillBitmap(screen, picture);
  cover_ = addChild(make<classic::Shape>());
  cover_->fillRect(screen, 0x000000);
  cover_->setAlpha(coverAlpha);

  starLayer_ = addChild(make<classic::Sprite>());
  starLayer_->setName("stars");
  // The dots draw their places around (0, 0), so the layer sits mid-screen, which is also the
  // point it turns and grows about.
  starLayer_->setPosition(Const::WIDTH / 2, Const::HEIGHT / 2);
  stars_.reserve(starNum);
  for (int i = 0; i < starNum; ++i) stars_.push_back(starLayer_->addChild(make<Star>()));

  clip_ = addChild(make<classic::TimelineClip>("LogoVX"));
  clip_->setName("LogoVX");
  clip_->setPosition(Const::WIDTH / 2, Const::HEIGHT / 2);
  clip_->setScale(clipScale);
  clip_->addEventListener(classic::TimelineClip::FRAME_CONSTRUCTED, {this, &VX_Logo::onClipFrame});

  addEventListener(Event::ENTER_FRAME, {this, &VX_Logo::onFrame});
  tween(cover_, coverSeconds).alpha(0).onComplete({this, &VX_Logo::fadeStars});
}

void VX_Logo::onFrame() {
  starLayer_->setRotation(starLayer_->rotation() + SpeedR * std::numbers::pi / 180);
  // The growth is added, not multiplied: 100 frames add 0.2 to each scale.
  starLayer_->setScaleX(starLayer_->scaleX() + growth);
  starLayer_->setScaleY(starLayer_->scaleY() + growth);
  if (!blinking_) return;
  for (const auto& star : stars_) star->step();
}

// Played once: it holds its last frame.
void VX_Logo::onClipFrame() {
  if (clip_->currentFrame() >= clip_->totalFrames()) clip_->stop();
}

void VX_Logo::fadeStars() {
  blinking_ = false;
  tween(starLayer_, starsSeconds).alpha(0).onComplete({this, &VX_Logo::fadeLogo});
}

void VX_Logo::fadeLogo() { tween(this, logoSeconds).alpha(0).onComplete({this, &VX_Logo::finish}); }

void VX_Logo::finish() {
  // The member is emptied before the call, so the callback runs at most once and stays alive in
  // the local even if it disposes this view.
  if (auto cb = std::exchange(callback_, {})) cb();
}

void VX_Logo::onDispose() {
  removeEventListeners(Event::ENTER_FRAME);
  background_->clear();
  starLayer_->removeChildren(true);
  stars_.clear();
  // A finish that comes after disposal then finds nothing to call.
  callback_ = {};
  classic::Sprite::onDispose();
}

}  // namespace app
