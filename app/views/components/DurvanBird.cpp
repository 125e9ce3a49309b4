/*
 * Flies a bird across the scene frame by frame and, when it is touched, reuses the same object as
 * a pop-up with a card. A missed bird disposes itself past the left edge; a caught one is taken
 * out undisposed, and onClose() disposes it later. The saved flags decide whether the first-time
 * bubble and the first-catch hint appear.
 */
#include "app/views/components/DurvanBird.h"

#include <numbers>

#include "app/controllers/MC.h"
#include "app/models/SOService.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/components/Prompt.h"
#include "app/views/global/books/BooksManager.h"
#include "engine/anim/Tween.h"
#include "engine/anim/Tweener.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Random.h"
#include "engine/display/TouchEvent.h"
#include "engine/ui/PopUpManager.h"

namespace app {

void DurvanBird::fly() {
  addChild(bird);
  bird->setLoop(true);
  bird->play();
  baseY_ = 100 + Random::current().next() * 500;
  phase_ = 0;
  // Matches phase 0, where the cosine is 1, so the first frame brings no jump in height.
  bird->setPosition(1024, baseY_ + 50);
  addEventListener(TouchEvent::TOUCH, {this, &DurvanBird::onTouch});
  addEventListener(Event::ENTER_FRAME, {this, &DurvanBird::onEnterFrame});

  SOService& so = SOService::instance();
  // Saved at once, so the bubble goes with the first flight only, caught or not.
  if (!asBool(so.getSO(SOKey::firstBird))) {
    so.setSO(SOKey::firstBird, true);
    bubble_ = Prompt::showTXT(bird->x() + 30, bird->y() + 30, "抓我、抓我", 20, {}, this);
  }
}

void DurvanBird::onEnterFrame() {
  // A full bob takes 24 frames. At 10 points a frame the bird needs 123 frames from 1024 to below
  // -200.
  phase_ += std::numbers::pi / 12;
  bird->setPosition(bird->x() + speed_, baseY_ + 50 * std::cos(phase_));
  if (const auto bubble = bubble_.lock()) bubble->setPosition(bird->x() + 30, bird->y() + 30);
  if (bird->x() < -200) {
    // Keeps the object alive until the method returns, since leaving the parent may drop the last
    // other reference.
    const auto self = refTo(this);
    removeEventListeners(Event::ENTER_FRAME);
    removeEventListeners(TouchEvent::TOUCH);
    removeFromParent(true);
  }
}

void DurvanBird::onTouch(TouchEvent& event) {
  // Nothing under the bird hears a touch on it, its bubble included.
  event.stopPropagation();
  if (!event.getTouch(bird.get(), TouchPhase::Began)) return;
  // With both listeners gone the flight stops, and a touch on the bird in the pop-up cannot open
  // the card again.
  removeEventListeners(TouchEvent::TOUCH);
  removeEventListeners(Event::ENTER_FRAME);
  const auto self = refTo(this);  // the scene holds the only other reference
  removeFromParent();
  openCard();
}

void DurvanBird::openCard() {
  // The card's own tweens start after this and run.
  if (pause) Tweener::current().pauseAll();
  if (const auto bubble = bubble_.lock()) bubble->playHide();
  SOService& so = SOService::instance();
  so.setSO(SOKey::birdCatched(crtIndex), true);
  // The stored flag is true once some bird has been caught, hence the negation; it must be read
  // before it is set below.
  isFirst_ = !asBool(so.getSO(SOKey::isFirstBird));
  so.setSO(SOKey::isFirstBird, true);

  PopUpManager::current().addPopUp(refTo(this), true, false);
  tween(bird, 1).position(470, 28).rotation(0).onComplete({this, [this] { bird->stop(); }});

  const auto holder = make<Sprite>();
  // At the bottom, so that the bird lands in front of its card.
  addChildAt(holder, 0);
  holder->addChild(bg);
  holder->addChild(img);
  // The pivot is the middle of the card picture, so the holder grows about that point.
  if (img) holder->setPivot(img->x() + img->width() / 2, img->y() + img->height() / 2);
  holder->setPosition(512, 430);
  holder->setScale(0.2);
  tween(holder, 1).scale(0.9);
  if (isFirst_) {
    hint_ = holder->addChild(imageOf((*MC::assetManager)->getTexture("firstBird")));
    if (hint_) {
      hint_->setPosition(668, 562);
      hint_->addEventListener(TouchEvent::TOUCH, {this, &DurvanBird::onHintTouch});
    }
  }
  if (close) {
    close->setPosition(950, 140);
    addChild(close);
    close->addEventListener(ElasticButton::CLICK, {this, &DurvanBird::onClose});
  }
}

void DurvanBird::onHintTouch(TouchEvent& event) {
  if (!event.getTouch(hint_.get(), TouchPhase::Ended)) return;
  // Closed first, so that its resuming the tweens comes before the books pause them again.
  const int page = crtIndex;
  onClose();
  // Uses the local copy, because closing disposes this pop-up and may release it.
  BooksManager::showBooks(1, 2, page);
}

void DurvanBird::closeCard() {
  // Without the check a call during the flight would resume the tweens and run `closed` for a bird
  // never caught.
  if (PopUpManager::current().isPopUp(this)) onClose();
}

void DurvanBird::onClose() {
  // Holds the object while the pop-up layer lets go of it, as `closed` is still read afterwards.
  const auto self = refTo(this);
  Tweener::current().resumeAll();
  if (close) close->removeEventListener(ElasticButton::CLICK, {this, &DurvanBird::onClose});
  PopUpManager::current().removePopUp(self, true);
  // Emptied before it is called, so it runs once at most.
  if (const Action then = std::exchange(closed, {})) then();
}

}  // namespace app
