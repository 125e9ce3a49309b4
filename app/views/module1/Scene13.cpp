/*
 * Lays out a bedroom with swinging pendants and opens two modal games above it, the clock and the
 * plaque. Each game reports back by event, GAME_OVER for both and GOTO_BOOK for the clock as well,
 * and its remove method clears the member and the pop-up together. Opening a game calls holdBird()
 * and the closing handlers call releaseBird(), so the timer stays paused while the player is in a
 * game. Cards are shown after the pop-up has gone. A pendant's picture, swing and tap flag share
 * one slot number across three arrays.
 */
#include "app/views/module1/Scene13.h"

#include <cmath>
#include <numbers>

#include "app/controllers/MC.h"
#include "app/sound/SoundAssets.h"
#include "app/views/components/LionMC.h"
#include "app/views/global/TailBar.h"
#include "app/views/global/TopBar.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/module1/Clock.h"
#include "app/views/module1/TwisterGame.h"
#include "engine/anim/Tween.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Random.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/ui/PopUpManager.h"

namespace app {
namespace {

constexpr double pi = std::numbers::pi;

// The pivot lies on the picture's top edge, pivotX from its left, so the pendant hangs and turns
// from that point. The first entry belongs to pendant1: its point (12, 0) is pinned at (299, 226).
struct PendantPlace {
  Point at;
  double pivotX;
};
constexpr std::array<PendantPlace, Scene13::PENDANTS> pendantPlaces{{
    {{299, 226}, 12},
    {{390, 192}, 9},
    {{484, 163}, 10},
    {{574, 164}, 8},
    {{635, 176}, 11},
    {{765, 227}, 4},
}};

constexpr const char* taskLine = "明天要早起，先把闹钟定好吧！顺便认识一下皇上的寝宫。";

// Linear between the two ends: a random number of 0.5 gives 3 for drawn(2, 4) and 0 for drawn(-pi
// / 10, pi / 10).
double drawn(double from, double to) { return from + Random::current().next() * (to - from); }

}  // namespace

Scene13::Scene13(Ref<AssetStore> am) : DurvanScene(std::move(am)) { crtKnowledgeIndex = 3; }

void Scene13::init() {
  DurvanScene::init();
  addBG("bg13");

  for (int i = 0; i < PENDANTS; ++i) {
    const auto pendant = addChild(getImage("pendant" + std::to_string(i + 1)));
    // A picture that can't be had leaves its slot null, and onPendantTouch() skips such slots.
    if (!pendant) continue;
    pendant->setName("pendant" + std::to_string(i + 1));
    pendant->setPivot(pendantPlaces[i].pivotX, 0);
    pendant->setPosition(pendantPlaces[i].at.x, pendantPlaces[i].at.y);
    pendant->addEventListener(TouchEvent::TOUCH, {this, &Scene13::onPendantTouch});
    // Stored before swing(), which finds the slot by searching this array; a pendant not yet in it
    // would give slot 6, past the end of swings_.
    pendants_[i] = pendant;
    swing(pendant, false);
  }

  plaque_ = addChild(make<Sprite>());
  plaque_->setName("plaque");
  plaque_->addChild(getImage("plaque"));
  plaque_->setPosition(391, 0);
  plaque_->addEventListener(TouchEvent::TOUCH, {this, &Scene13::onPlaqueTouch});
  clockIcon_ = addChild(make<Sprite>());
  clockIcon_->setName("clock");
  clockIcon_->addChild(getImage("clock"));
  clockIcon_->setPosition(901, 144);
  clockIcon_->addEventListener(TouchEvent::TOUCH, {this, &Scene13::onClockTouch});

  addCraw({661, 40});
  addCraw({898, 360});

  LionMC::instance().say(taskLine, 0, 0, 0, {this, [this] { setBirdIndex(1); }}, 20, true);
}

// A swing of fresh amplitude and length; one started by a tap keeps the pendant from taps until it ends.
void Scene13::swing(const Ref<Image>& pendant, bool byTap) {
  const double amplitude = drawn(-pi / 10, pi / 10);
  const double seconds = drawn(2, 4);
  const auto slot = std::ranges::find(pendants_, pendant) - pendants_.begin();
  // One swing at a time: a tap during the idle swing replaces it.
  swings_[slot].kill();
  // A swing cut short can leave the pendant tilted, so the new one starts from upright.
  pendant->setRotation(0);
  Tween& motion = swings_[slot] = tween(pendant, seconds).shakeRotation(amplitude, 3);
  if (!byTap) return;
  tapSwinging_[slot] = true;
  pendant->setTouchable(false);
  // Held weakly, so that the callback by itself doesn't keep a removed pendant alive.
  const Weak<Image> weak = pendant;
  motion.onComplete({this, [this, weak, slot] {
                       tapSwinging_[slot] = false;
                       if (const auto swung = weak.lock()) swung->setTouchable(true);
                     }});
}

void Scene13::onPendantTouch(TouchEvent& event) {
  for (const auto& pendant : pendants_) {
    if (!pendant || !event.getTouch(pendant.get(), TouchPhase::Ended)) continue;
    const int slot = static_cast<int>(std::ranges::find(pendants_, pendant) - pendants_.begin());
    if (tapSwinging_[slot]) return;
    // Picks one of p1 to p5: a random number of 0.5 gives 1 + 2, so p3.
    const int chime = 1 + static_cast<int>(Random::current().next() * 5);
    if (assetManager) {
      SoundPlayer::current().play(assetManager->getSound("p" + std::to_string(chime)), 0, 0,
                                  SoundAssets::sfxVol());
    }
    swing(pendant, true);
    return;
  }
}

void Scene13::onClockTouch(TouchEvent& event) {
  if (event.getTouch(clockIcon_.get(), TouchPhase::Ended)) initClock();
}

void Scene13::onPlaqueTouch(TouchEvent& event) {
  if (event.getTouch(plaque_.get(), TouchPhase::Ended)) initGame();
}

void Scene13::holdBird() {
  // The flag keeps pause and resume in pairs: opening the plaque again over an open one comes here
  // twice but sends one PAUSE_TIMER.
  if (birdHeld_) return;
  birdHeld_ = true;
  dispatchEventWith(PAUSE_TIMER);
}

void Scene13::releaseBird() {
  if (!birdHeld_) return;
  birdHeld_ = false;
  dispatchEventWith(RESUME_TIMER);
}

void Scene13::initClock() {
  if (clock_) return;  // one clock at a time; the modal veil keeps a second tap away anyway
  clock_ = make<Clock>(assetManager);
  clock_->setName("clockGame");
  clock_->addEventListener(DurvanGame::GAME_OVER, {this, &Scene13::onClockOver});
  clock_->addEventListener(Clock::GOTO_BOOK, {this, &Scene13::onGotoBook});
  clock_->setScale(1);
  clock_->setPosition(50, 25);
  clock_->reset();
  SoundAssets::playSFX("popup");
  holdBird();
  PopUpManager::current().addPopUp(clock_, true, false);
}

void Scene13::onClockOver() {
  const Ref<Clock> closing = clock_;
  if (!closing) return;
  // Its button can be tapped again while it shrinks: the first close is the one that counts.
  closing->removeEventListener(DurvanGame::GAME_OVER, {this, &Scene13::onClockOver});
  closing->removeEventListener(Clock::GOTO_BOOK, {this, &Scene13::onGotoBook});
  closing->setTouchable(false);
  tween(closing, 0.5).scale(0.1).position(512, 384).onComplete({this, [this] {
    // Read before removeClock(), which empties clock_ and takes the result with it.
    const bool set = clock_ && clock_->ended;
    removeClock();
    releaseBird();
    if (set) showCard("2");
    sceneOver();
  }});
}

// Unlike onClockOver(), this removes the clock at once, without the shrink. The books wait in the
// card's callback so that they don't open together with the card.
void Scene13::onGotoBook() {
  if (!clock_) return;
  const bool set = clock_->ended;
  removeClock();
  releaseBird();
  if (set) showCard("2", {this, [] { BooksManager::showBooks(1, 1, 0); }});
  sceneOver();
}

void Scene13::removeClock() {
  // The member is emptied before the manager is called, so a call that comes back here during the
  // removal finds null and does nothing.
  if (const Ref<Clock> gone = std::exchange(clock_, nullptr)) PopUpManager::current().removePopUp(gone, true);
}

void Scene13::initGame() {
  // Drops a board that is still there, so each opening starts with a new TwisterGame.
  removeGameHolder();
  gameHolder_ = make<Sprite>();
  gameHolder_->setName("gameHolder");
  gameHolder_->setPosition(512, 384);
  if (const auto bg = gameHolder_->addChild(getImage("bggame13"))) {
    bg->setPivot(std::floor(bg->width() / 2), std::floor(bg->height() / 2));
  }
  // The game's pivot is its middle tile, which therefore sits on the holder's origin, over the
  // centre of the background. Its flip scales its parent, so it must be a child of this holder and
  // not a pop-up itself.
  game_ = gameHolder_->addChild(make<TwisterGame>(assetManager));
  game_->setName("plaqueGame");
  game_->addEventListener(DurvanGame::GAME_OVER, {this, &Scene13::closeGame});
  SoundAssets::playSFX("popup");
  holdBird();
  PopUpManager::current().addPopUp(gameHolder_, true, false);
}

void Scene13::closeGame() {
  if (!game_ || !gameHolder_) return;
  game_->removeEventListener(DurvanGame::GAME_OVER, {this, &Scene13::closeGame});
  MC::instance().main->removeMask();
  // An unsolved board goes at once, with neither shrink nor card. gamePlayed_ stays as it is, so a
  // later solution can still earn the card.
  if (!game_->isOver) {
    removeGameHolder();
    releaseBird();
    TopBar::show();
    TailBar::instance().setVisible(true);
    return;
  }
  gameHolder_->setTouchable(false);
  tween(gameHolder_, 1).scale(0.1).onComplete({this, [this] {
    // Taken before the flag is set: the first solved close shows card 1 with achievement 3 in its
    // callback, and later ones just close.
    const bool reward = !gamePlayed_;
    gamePlayed_ = true;
    removeGameHolder();
    releaseBird();
    if (reward) showCard("1", {this, [this] { showAchievement(3); }});
  }});
}

void Scene13::removeGameHolder() {
  game_ = nullptr;
  if (const Ref<Sprite> gone = std::exchange(gameHolder_, nullptr)) {
    PopUpManager& popUps = PopUpManager::current();
    // The holder exists for a while before initGame() hands it to the manager; one that isn't a
    // pop-up is simply taken off its parent.
    if (popUps.isPopUp(gone.get())) {
      popUps.removePopUp(gone, true);
    } else {
      gone->removeFromParent(true);
    }
  }
}

void Scene13::onDispose() {
  // A pop-up of this scene never outlives it: a module change would leave its veil behind.
  removeGameHolder();
  removeClock();
  DurvanScene::onDispose();
}

}  // namespace app
