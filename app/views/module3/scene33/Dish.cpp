/*
 * Gives a dish its picture, its place and a countdown that can turn it bad. addCount sets the flag
 * without which countDown does nothing; each call then takes one from timeCount_, and a call that
 * finds it at 0 goes to setBad, which shows the fly and a bubble and calls scoreCut.
 */
#include "app/views/module3/scene33/Dish.h"

#include <cmath>

#include "app/models/FontVo.h"
#include "app/sound/SoundAssets.h"
#include "app/views/components/Prompt.h"
#include "engine/anim/Tween.h"
#include "engine/core/Random.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextField.h"

namespace app {
namespace {

constexpr int ticksPerSecond = 30;
constexpr Point countAt{30, -5};
constexpr Point flyAt{-60, -200};
constexpr double flyRestY = -87, flySinkSeconds = 0.5;
// The bubble shows 1.5 s: a hide delay of 1 and half a second for a short text.
constexpr double cutBubbleY = -100, cutBubbleDelay = 1;
constexpr double moveSeconds = 0.3;

std::string secondsLeft(int frames) {
  // Rounds to the nearest second: 45 frames give 2, 44 give 1, and 14 already give 0.
  return std::to_string(static_cast<int>(std::floor(frames / static_cast<double>(ticksPerSecond) + 0.5)));
}

}  // namespace

void Dish::addContent(Ref<Image> img) {
  if (!img) return;
  img->setPivot(img->width() / 2, img->height() / 2);
  addChild(img);
}

void Dish::setPt(Point value) {
  pt_ = value;
  setPosition(value.x, value.y);
}

void Dish::tweenMove(Action callback) {
  // The speed is cleared so that it does not work against the tween back to the point last given
  // to setPt.
  speedX = speedY = 0;
  tween(this, moveSeconds).x(pt_.x).y(pt_.y).onComplete(std::move(callback));
}

void Dish::addCount() {
  // Set before the test below, so a dish without a count picture still runs down, only unseen.
  counting_ = true;
  if (!countBG) return;
  countBG->setPosition(countAt.x, countAt.y);
  countBG->setTouchable(false);
  addChild(countBG);
  const TextFormat format{.font = FontVo::DURVAN_FONT, .size = 24};
  countText_ = addChild(make<TextField>(countBG->width(), countBG->height(), secondsLeft(timeCount_), format));
  countText_->setName("count");
  countText_->setPosition(countAt.x, countAt.y);
  countText_->setTouchable(false);
}

void Dish::countDown() {
  if (!counting_ || isBad_) return;
  if (timeCount_ > 0) {
    --timeCount_;
    if (countText_) countText_->setText(secondsLeft(timeCount_));
  } else {
    // Comes one call after the count reaches 0: from 1, the first call shows 0 and the second
    // turns the dish bad.
    setBad(true);
  }
}

void Dish::setBad(bool value) {
  if (value == isBad_) return;
  isBad_ = value;
  // Going back to false clears the flag and nothing else; the fly stays as it is.
  if (!value) return;
  SoundAssets::playSFX("fly", true);
  if (fly) {
    fly->setName("fly");
    fly->setPosition(flyAt.x, flyAt.y);
    fly->setTouchable(false);
    fly->setLoop(false);
    addChild(fly);
    fly->play();
    flyShown_ = true;
    fly->addEventListener(Event::COMPLETE, {this, [this] {
                            if (fly) tween(fly, flySinkSeconds).y(flyRestY);
                          }});
  }
  // Bubbles refuse a text already shown at the same place: the random x lets several dishes' show at once.
  Prompt::showTXT(Random::current().next(), cutBubbleY, "-100", 30, {}, this, 1, false, cutBubbleDelay);
  if (scoreCut) scoreCut();
}

void Dish::onDispose() {
  scoreCut = {};
  // flyShown_ tells a clip that setBad has started from one that was never played.
  if (fly && flyShown_) fly->stop();
  fly = nullptr;
  Sprite::onDispose();
}

}  // namespace app
