/*
 * Turns leftward drags on the wheel into time, kept as the minute hand's total degrees, so 360 is
 * one hour. Touches go through roll, which moves the wheel pictures and passes the new time to
 * setTime; that either turns the hands or, at SET_TIME, ends the game through onSet and, two
 * seconds later, showInfo. A separate frame listener, added only when SOService allows the hint,
 * watches isMoved_ for the first roll and shows a moving finger if that is slow to come.
 */
#include "app/views/module1/Clock.h"

#include <cmath>
#include <numbers>

#include "app/models/SOService.h"
#include "app/sound/SoundAssets.h"
#include "app/views/components/ElasticButton.h"
#include "engine/anim/Tween.h"
#include "engine/core/Random.h"

namespace app {
namespace {

constexpr double degree = std::numbers::pi / 180;
constexpr int hintAfterFrames = 150;
constexpr const char* rollSound = "clockroll";

}  // namespace

Clock::Clock(Ref<AssetStore> am) : DurvanGame(std::move(am)) {
  addChild(getImage("clock-bg"));
  if (const auto hint = addChild(getImage("clock-hint"))) hint->setPosition(129, 80);

  face_ = addChild(make<Sprite>());
  face_->setName("face");
  face_->setPosition(138, 144);
  hourHand_ = face_->addChild(getImage("hour-hand"));
  if (hourHand_) hourHand_->setPivot(8, 62);
  minHand_ = face_->addChild(getImage("min-hand"));
  if (minHand_) minHand_->setPivot(14, 88);

  wheel_ = addChild(make<Sprite>());
  wheel_->setName("wheel");
  wheel_->setPosition(436, 314);
  wheel_->setClipRect(Rect{2, 0, 134, 181});
  for (int row = 0; row < 2; ++row) {
    // Three laces of 72 span 216, so even with the leftmost at -72 they reach 144, past the
    // window's right edge at 136.
    for (int column = 0; column < 3; ++column) {
      const auto lace = wheel_->addChild(getImage("clock-lace"));
      if (!lace) continue;
      lace->setPosition(column * LACE_WIDTH, row * 143);
      laces_.push_back(lace);
    }
  }
  for (int i = 0; i < 2; ++i) {
    const auto word = wheel_->addChild(getImage("clock-word"));
    if (!word) continue;
    word->setPosition(i * WORD_WIDTH, 37);
    words_.push_back(word);
  }

  if (const auto mask = addChild(getImage("clock-mask"))) mask->setPosition(436, 312);
  if (const auto front = addChild(getImage("clock-frontlace"))) front->setPosition(189, 374);
  addClose(870, 50);

  if (SOService::instance().checkHintCount("clockhintCount")) {
    addEventListener(Event::ENTER_FRAME, {this, &Clock::onFrame});
  }
  addEventListener(TouchEvent::TOUCH, {this, &Clock::onTouch});
}

void Clock::reset() {
  // Cleared first, because setTime leaves the hands alone while ended is set.
  ended = false;
  // A draw of 0.5 gives 720, which is 2:00.
  setTime(360 + static_cast<int>(Random::current().next() * 720));
}

void Clock::onTouch(TouchEvent& event) {
  if (ended) return;
  const Touch* touch = event.getTouch(this);
  if (!touch || !hotarea.contains(touch->getLocation(*this))) return;
  switch (touch->phase) {
    case TouchPhase::Began:
      SoundAssets::stopSFX(rollSound);
      isDown_ = true;
      break;
    case TouchPhase::Moved:
      // The fraction is dropped: -3.7 rolls by -3, and -0.8 becomes 0, which roll takes as no
      // leftward move and so silences the sound.
      if (isDown_) roll(static_cast<int>(std::trunc(touch->getMovement(*this).x)));
      break;
    case TouchPhase::Ended:
      SoundAssets::stopSFX(rollSound);
      isDown_ = false;
      break;
    case TouchPhase::Stationary: break;
  }
}

void Clock::roll(int dx) {
  // The hands never go back.
  if (dx >= 0) {
    SoundAssets::stopSFX(rollSound);
    return;
  }
  isMoved_ = true;
  SoundAssets::playSFX(rollSound);
  // Laces and words move at different speeds, so the wheel seems to roll.
  for (const auto& lace : laces_) {
    lace->setX(lace->x() + dx / 3.0);
    // A lace that has left the window rejoins behind the other two: from -73 it goes to 143, one
    // width after the lace at 71.
    if (lace->x() < -LACE_WIDTH) lace->setX(lace->x() + 3 * LACE_WIDTH);
  }
  for (const auto& word : words_) {
    word->setX(word->x() + dx / 2.0);
    if (word->x() < -WORD_WIDTH) word->setX(word->x() + 2 * WORD_WIDTH);
  }
  // dx is negative here, so a drag of 10 to the left adds 10 degrees to the minute hand.
  setTime(crtTime_ - dx);
}

void Clock::setTime(int time) {
  crtTime_ = time;
  if (crtTime_ >= SET_TIME && !ended) {
    onSet();
    return;
  }
  if (!ended) showHands();
}

void Clock::showHands() {
  if (minHand_) minHand_->setRotation(crtTime_ * degree);
  // The hour hand turns a twelfth as far: 720 degrees of the minute hand put it at 60, on two
  // o'clock.
  if (hourHand_) hourHand_->setRotation(crtTime_ / 12.0 * degree);
}

void Clock::onSet() {
  SoundAssets::stopSFX(rollSound);
  removeEventListener(TouchEvent::TOUCH, {this, &Clock::onTouch});
  // Exactly five o'clock, whatever the overshoot.
  if (minHand_) minHand_->setRotation(5 * 360 * degree);
  if (hourHand_) hourHand_->setRotation(150 * degree);
  ended = true;
  SoundAssets::playSFX("clockmatch");
  tween(face_, 1).scale(1.5).onComplete({this, [this] {
                                           tween(face_, 1).scale(1).onComplete({this, &Clock::showInfo});
                                         }});
}

void Clock::showInfo() {
  info_ = addChild(make<Sprite>());
  info_->setName("info");
  info_->setPosition(96, 42);
  info_->addChild(getImage("infoBG"));
  infoContent_ = info_->addChild(getImage("infoContent"));
  if (infoContent_) {
    infoContent_->setName("infoContent");
    infoContent_->setPosition(95, 82);
    infoContent_->addEventListener(TouchEvent::TOUCH, {this, &Clock::onInfoTouch});
  }
  info_->setAlpha(0);
  tween(info_, 0.5).alpha(1);
  // Added again after the panel, so that the button lies above it and can still be tapped.
  if (closeBtn) addChild(closeBtn);
  setIsWin(true);
}

void Clock::onInfoTouch(TouchEvent& event) {
  const Touch* touch = event.getTouch(infoContent_.get(), TouchPhase::Began);
  if (touch && contentArea.contains(touch->getLocation(*infoContent_))) dispatchEventWith(GOTO_BOOK);
}

void Clock::onFrame() {
  if (isMoved_) {
    if (hint_) {
      hint_->removeFromParent(true);
      hint_ = nullptr;
    }
    removeEventListener(Event::ENTER_FRAME, {this, &Clock::onFrame});
    return;
  }
  if (count_ < hintAfterFrames) {
    // The 150th frame gets past this test and builds the hint; later frames skip the block and
    // move the finger.
    if (++count_ < hintAfterFrames) return;
    hint_ = addChild(make<Sprite>());
    hint_->setName("hint");
    hint_->setTouchable(false);
    if (const auto arrow = hint_->addChild(getImage("clockhintarrow"))) arrow->setPosition(455, 320);
    finger_ = hint_->addChild(getImage("clockhintfinger"));
    if (finger_) finger_->setPosition(535, 410);
    return;
  }
  // A leftward drag across the wheel: pressed on the way left, lifted on the way back.
  if (!finger_) return;
  // The finger runs between 535 and 435 in steps of 5, 20 frames each way.
  if (finger_->x() >= 535) {
    finger_->setScale(0.8);
    fingerStep_ = -5;
  } else if (finger_->x() <= 435) {
    finger_->setScale(1);
    fingerStep_ = 5;
  }
  finger_->setX(finger_->x() + fingerStep_);
}

}  // namespace app
