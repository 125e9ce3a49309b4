/*
 * Drives a kitchen scene by two chains of callbacks. The first runs from the king's rise through
 * his bubble to the lion's speech, and its end puts the touch listener on the background. Taps are
 * then sorted by rectangle into the cook's clip, a fact bubble or the book. The first closing of
 * the book starts the second chain, which plays the king's clip and a protest bubble, then calls
 * sceneOver(). Members are set to null as their sprites go, and the callbacks check them before
 * use.
 */
#include "app/views/module3/Scene31.h"

#include "app/sound/SoundAssets.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/components/LionMC.h"
#include "app/views/global/TailBar.h"
#include "app/views/global/TopBar.h"
#include "engine/anim/Ease.h"
#include "engine/assets/AssetStore.h"
#include "engine/display/TouchEvent.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/ui/PopUpManager.h"

namespace app {
namespace {

constexpr double clipRate = 10;
constexpr int unhappy = 2;

}  // namespace

const char* const Scene31::kingLine = "哇，御膳房好香啊！";
const char* const Scene31::lionLine = "皇上，御膳房可不是您该来的地方！";
const char* const Scene31::cookLine = "皇上点了奴才的拿手菜，这可是天大的荣耀！";
const char* const Scene31::fact1Line = "皇上每天吃多少都有定例：肉、鸡鸭、菜蔬、米面，一样一样都记在账上。";
const char* const Scene31::fact2Line = "御膳要色香味俱全，每道菜都要精挑细选、细细烹制，才能端给皇上。";
const char* const Scene31::protestLine = "别拉朕走嘛！让朕再待一会儿，就一会儿！";

Scene31::Scene31(Ref<AssetStore> am) : DurvanScene(std::move(am)) {
  crtKnowledgeIndex = 8;
  addBG("bg21");
  if (bg) bg->setName("background");

  // With no store the clip gets an empty frame list, so a null store is not asked for textures.
  cook_ = addChild(make<MovieClip>(assetManager ? assetManager->getTextures("chief") : std::vector<Ref<Texture>>{},
                                   clipRate));
  cook_->setName("cook");
  cook_->setLoop(false);
  cook_->setPosition(cookAt.x, cookAt.y);
  // A tap on the cook has to land on the background behind him, where onTouch() looks for it; a
  // touchable clip would take it instead.
  cook_->setTouchable(false);
  cook_->addEventListener(Event::COMPLETE, {this, &Scene31::onCookDone});

  if (const auto front = addChild(getImage("fg21"))) {
    front->setName("foreground");
    front->setPosition(0, 272);
    front->setTouchable(false);
  }
  if (const auto dishes = addChild(getImage("dishes"))) {
    dishes->setName("dishes");
    dishes->setPosition(472, 375);
    dishes->setTouchable(false);
  }

  king_ = addChild(make<MovieClip>(
      assetManager ? assetManager->getTextures("kingDrag") : std::vector<Ref<Texture>>{}, clipRate));
  king_->setName("king");
  king_->setLoop(false);
  // Starts 249 points below his resting place; init() lifts him from y 768 to 519 in a second.
  king_->setPosition(kingFrom.x, kingFrom.y);
  king_->setTouchable(false);

  addCraw({443, 349});
  setBirdIndex(6);
}

void Scene31::init() {
  DurvanScene::init();
  // On a screen of the design's own size the bar would lie over the kitchen; a debugging run keeps it.
  TopBar::hideOnDesignScreen();
  tween(king_, 1).position(kingAt.x, kingAt.y).onComplete({this, &Scene31::onKingUp});
}

void Scene31::onKingUp() {
  // A refused bubble never calls back, so the chain is carried on by hand; otherwise the
  // background would never get its listener.
  if (!Prompt::showTXT(kingLineAt.x, kingLineAt.y, kingLine, 20, {this, &Scene31::onKingSaid}, this, 3)) {
    onKingSaid();
  }
}

void Scene31::onKingSaid() { LionMC::instance().say(lionLine, unhappy, 0, 0, {this, &Scene31::onLionSaid}); }

void Scene31::onLionSaid() {
  // The flag keeps a second call from adding the listener again, which would answer a tap twice.
  if (ready_ || !bg) return;
  ready_ = true;
  bg->addEventListener(TouchEvent::TOUCH, {this, &Scene31::onTouch});
}

void Scene31::onTouch(TouchEvent& event) {
  const Touch* touch = event.getTouch(bg.get(), TouchPhase::Ended);
  if (!touch) return;
  // The areas are in the scene's coordinates, so the touch is converted before the tests. A tap at
  // (700, 200) misses the book, whose right edge is at 490, and starts the cook.
  const Point at = touch->getLocation(*this);
  if (bookArea.contains(at)) {
    openBook();
  } else if (cookArea.contains(at)) {
    startCook();
  } else if (fact1Area.contains(at)) {
    Prompt::showTXT(fact1At.x, fact1At.y, fact1Line, 20, {}, this, 3);
  } else if (fact2Area.contains(at)) {
    Prompt::showTXT(fact2At.x, fact2At.y, fact2Line, 20, {}, this, 3);
  }
}

void Scene31::startCook() {
  // A tap during a run is dropped, so the two sounds are not started again over it.
  if (!cook_ || cook_->isPlaying()) return;
  if (assetManager) {
    for (const char* sound : {"chefclick", "chef2"}) {
      SoundPlayer::current().play(assetManager->getSound(sound), 0, 0, SoundAssets::sfxVol());
    }
  }
  cook_->play();
}

void Scene31::onCookDone() {
  if (!cook_) return;
  cook_->stop();
  // The result needs no check here, unlike in onKingUp(): no later step of the scene waits for
  // this bubble.
  Prompt::showTXT(cookLineAt.x, cookLineAt.y, cookLine, 20, {this, [this] { showAchievement(15); }}, this, 1);
}

void Scene31::openBook() {
  // The member stays set until the shrinking ends, so a tap meanwhile cannot open a second book.
  if (book_) return;
  SoundAssets::playSFX("popup");
  book_ = make<Sprite>();
  book_->setName("book");
  book_->setPosition(bookAt.x, bookAt.y);
  book_->addChild(getImage("book21"));
  bookClose_ = book_->addChild(make<ElasticButton>(getImage("button_close"), getImage("button_close_down")));
  bookClose_->setName("closeBtn");
  bookClose_->setPosition(bookCloseAt.x, bookCloseAt.y);
  bookClose_->addEventListener(ElasticButton::CLICK, {this, &Scene31::onBookClose});
  PopUpManager::current().addPopUp(book_, true, false);
}

void Scene31::onBookClose() {
  // The button is gone after the first click, so the shrinking cannot be started twice.
  if (!book_ || !bookClose_) return;
  std::exchange(bookClose_, nullptr)->removeFromParent(true);
  book_->setTouchable(false);
  tween(book_, 1)
      .ease(ease::elasticOut)
      .position(bookShelfAt.x, bookShelfAt.y)
      .scale(bookShelfScale)
      .onComplete({this, &Scene31::onBookShrunk});
}

void Scene31::onBookShrunk() {
  showAchievement(14);
  removeBook();
  // Only the first closing leads out: a later one finds the drag-out under way or over.
  if (std::exchange(dragOut_, true)) return;
  // The background still listens during this second and the drag-out, so the book may be opened
  // again meanwhile.
  delayedCall(1, {this, &Scene31::startDragOut});
}

void Scene31::removeBook() {
  bookClose_ = nullptr;
  // Cleared before the removal, so a call made in the course of it finds nothing left to remove.
  if (const Ref<Sprite> gone = std::exchange(book_, nullptr)) {
    PopUpManager& popUps = PopUpManager::current();
    // A book the manager no longer holds is taken from whatever parent it has.
    if (popUps.isPopUp(gone.get())) {
      popUps.removePopUp(gone, true);
    } else {
      gone->removeFromParent(true);
    }
  }
}

void Scene31::startDragOut() {
  if (!king_) return;
  TailBar::hide();
  // Two things now run side by side: the end of the clip takes the king away, while the end of the
  // bubble, begun a second later, ends the scene. Neither waits for the other.
  king_->addEventListener(Event::COMPLETE, {this, &Scene31::onKingDragged});
  king_->play();
  delayedCall(1, {this, [this] {
                SoundAssets::playSFX("kingdragged");
                if (!Prompt::showTXT(protestAt.x, protestAt.y, protestLine, 20, {this, &Scene31::onProtest}, this,
                                     3)) {
                  onProtest();
                }
              }});
}

void Scene31::onKingDragged() {
  if (king_) std::exchange(king_, nullptr)->removeFromParent(true);
}

void Scene31::onProtest() { sceneOver(); }

void Scene31::onDispose() {
  if (cook_) {
    cook_->stop();
    std::exchange(cook_, nullptr)->removeFromParent(true);
  }
  // The book lies on the pop-up root, outside the scene: it must not outlive it.
  removeBook();
  king_ = nullptr;
  DurvanScene::onDispose();
}

}  // namespace app
