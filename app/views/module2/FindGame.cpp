/*
 * Runs a hunt for three hidden things: two are found by tapping a rectangle of the picture, the
 * third by tapping a clip that stands in it. Drum and flute go from onTouch through find to a
 * flight onto their outline, while the cricket goes from onBugTouch through two clips and three
 * hops. Both paths end in checkResult, which counts arrivals and sets the win at the third. A
 * frame handler runs beside them, blinking the hints and timing their coming and going. Slot 0 of
 * the hint arrays is the general hint, so thing i has slot i + 1.
 */
#include "app/views/module2/FindGame.h"

#include "app/sound/SoundAssets.h"
#include "engine/anim/Tween.h"
#include "engine/assets/AssetStore.h"

namespace app {
namespace {

// Alpha change per frame: a hint fades from 1 to 0 in 20 frames and needs 20 more to come back.
constexpr double blinkStep = 0.05;
constexpr double fps = 30;

// Places in the game's own coordinates. The table's order must match scrArr, since one index picks
// the texture names, the outline and the hint.
struct Thing {
  Point start;
  // Width in the hidden pose, from which the starting scale is derived. The cricket is never
  // scaled, so its 0 is not read.
  double startWidth;
  Point outline;
  Point hint;
};
constexpr std::array<Thing, 3> things{{
    {{326, 291}, 36, {133, 23}, {305, 205}},
    {{652, 478}, 40, {35, 9}, {647, 477}},
    {{806, 490}, 0, {251, 16}, {808, 512}},
}};
constexpr Point generalHintAt{493, 52};
// Rectangles of found things.
constexpr Rect outOfReach{-1000, -1000, 0, 0};

}  // namespace

FindGame::FindGame(Ref<AssetStore> am) : DurvanGame(std::move(am)) {
  addBG();
  if (const auto picture = addChild(getImage("find-bg"))) picture->setPosition(10, 105);
  for (std::size_t i = 0; i < things.size(); ++i) {
    shadows_[i] = addChild(getImage(std::string(scrArr[i]) + "-shadow"));
    if (!shadows_[i]) continue;
    shadows_[i]->setName(std::string(scrArr[i]) + "-shadow");
    shadows_[i]->setPosition(things[i].outline.x, things[i].outline.y);
  }
  // Added after the outlines, so a thing that lands covers its own outline.
  for (std::size_t i = 0; i < things_.size(); ++i) {
    things_[i] = addChild(getImage(scrArr[i]));
    if (!things_[i]) continue;
    things_[i]->setName(scrArr[i]);
    things_[i]->setPosition(things[i].start.x, things[i].start.y);
    // Read before scaling, because later scales are fractions of it: a picture 120 wide that
    // starts at 36 gets 36 / 120 = 0.3.
    fullWidths_[i] = things_[i]->width();
    things_[i]->setScale(things[i].startWidth / fullWidths_[i]);
    things_[i]->setVisible(false);
  }
  std::vector<Ref<Texture>> frames;
  if (assetManager) frames = assetManager->getTextures("bugS");
  bugS_ = addChild(make<MovieClip>(frames, fps));
  bugS_->setName("bugS");
  bugS_->setPosition(things[2].start.x, things[2].start.y);
  bugS_->addEventListener(TouchEvent::TOUCH, {this, &FindGame::onBugTouch});
  addEventListener(TouchEvent::TOUCH, {this, &FindGame::onTouch});
  addClose();
  if ((hintArr_[0] = addChild(getImage("findHint")))) {
    hintArr_[0]->setName("findHint");
    hintArr_[0]->setPosition(generalHintAt.x, generalHintAt.y);
    hintArr_[0]->setTouchable(false);
  }
  addEventListener(Event::ENTER_FRAME, {this, &FindGame::onFrame});
}

void FindGame::onFrame() {
  for (std::size_t slot = 0; slot < hintArr_.size(); ++slot) {
    const auto& shown = hintArr_[slot];
    if (!shown) continue;
    const double alpha = shown->alpha() + (reverseArr_[slot] ? blinkStep : -blinkStep);
    // Steps of 0.05 do not add up to 0 or 1 exactly.
    if (alpha <= 1e-9) {
      shown->setAlpha(0);
      reverseArr_[slot] = true;
    } else if (alpha >= 1 - 1e-9) {
      shown->setAlpha(1);
      reverseArr_[slot] = false;
    } else {
      shown->setAlpha(alpha);
    }
  }
  ++count_;
  if (count_ == GENERAL_HINT_UNTIL) clearHint(0);
  // The count passes this value once, so a hint cleared later does not return. A slot not shown
  // yet is skipped by the loop above, so its flag is true here only if clearHint set it, which
  // means the thing is already found.
  if (count_ == ITEM_HINTS_AT) {
    for (int slot = 1; slot < 4; ++slot) {
      if (!reverseArr_[slot]) addHint(slot);
    }
  }
}

void FindGame::addHint(int slot) {
  const Thing& thing = things[slot - 1];
  hintArr_[slot] = addChild(getImage(std::string(scrArr[slot - 1]) + "Hint"));
  if (!hintArr_[slot]) return;
  hintArr_[slot]->setName(std::string(scrArr[slot - 1]) + "Hint");
  hintArr_[slot]->setPosition(thing.hint.x, thing.hint.y);
  hintArr_[slot]->setTouchable(false);
}

// Also works for a slot with no hint on screen; the flag it leaves behind then keeps the hint from
// being added.
void FindGame::clearHint(int slot) {
  if (const auto shown = std::exchange(hintArr_[slot], nullptr)) shown->removeFromParent(true);
  reverseArr_[slot] = true;
}

void FindGame::onTouch(TouchEvent& event) {
  const Touch* touch = event.getTouch(this, TouchPhase::Ended);
  if (!touch) return;
  const Point at = touch->getLocation(*this);
  // The rectangle is moved away before find runs, so each thing is found, and later counted, once.
  if (rattleDrumArea.contains(at)) {
    rattleDrumArea = outOfReach;
    find(0);
  } else if (fluteArea.contains(at)) {
    fluteArea = outOfReach;
    find(1);
  }
}

void FindGame::find(int index) {
  SoundAssets::playSFX(scrArr[index]);
  clearHint(index + 1);
  const auto& thing = things_[index];
  if (thing) {
    setChildIndex(thing, numChildren() - 1);
    thing->setVisible(true);
    tween(thing, 0.5).scale(1);
  }
  // The wait of 1 s outlasts the 0.5 s growth, so the two scale tweens on the thing do not
  // overlap.
  delayedCall(1, {this, [this, index] {
                    tween(shadows_[index], 1).alpha(0);
                    const auto& flying = things_[index];
                    // A thing without a picture still counts, otherwise the third arrival would
                    // never come.
                    if (!flying) return checkResult();
                    const Point to = things[index].outline;
                    const double width = shadows_[index] ? shadows_[index]->width() : fullWidths_[index];
                    tween(flying, 0.5)
                        .position(to.x, to.y)
                        .scale(width / fullWidths_[index])
                        .onComplete({this, &FindGame::checkResult});
                  }});
}

void FindGame::onBugTouch(TouchEvent& event) {
  if (!event.getTouch(bugS_.get(), TouchPhase::Ended)) return;
  SoundAssets::playSFX("bug");
  clearHint(3);
  // Untouchable and without its listener, the cricket cannot be started or counted a second time.
  bugS_->setTouchable(false);
  bugS_->removeEventListener(TouchEvent::TOUCH, {this, &FindGame::onBugTouch});
  bugS_->setLoop(false);
  bugS_->addEventListener(Event::COMPLETE, {this, &FindGame::onBugPlayed});
  bugS_->play();
}

void FindGame::onBugPlayed() {
  tween(shadows_[2], 2).alpha(0);
  removeChild(std::exchange(bugS_, nullptr), true);
  std::vector<Ref<Texture>> frames;
  if (assetManager) frames = assetManager->getTextures("bugB");
  bugB_ = addChild(make<MovieClip>(frames, fps));
  bugB_->setName("bugB");
  bugB_->setTouchable(false);
  bugB_->setLoop(false);
  bugB_->addEventListener(Event::COMPLETE, {this, &FindGame::onJumped});
  jump();
}

void FindGame::jump() {
  bugB_->stop();
  // With a gap of 165 the three hops start at x = -255, -90 and 75, the last one being bugBDestX.
  bugB_->setPosition(bugBDestX - (2 - jumpCount_) * jumpGap, bugBY);
  ++jumpCount_;
  bugB_->play();
}

void FindGame::onJumped() {
  // jump has already raised the count, so the clip plays at 1, 2 and 3 and the third completion
  // falls through.
  if (jumpCount_ < 3) return jump();
  // It stays on its last frame, on the outline.
  checkResult();
}

void FindGame::checkResult() {
  if (++checkCount_ == 3) setIsWin(true);
}

}  // namespace app
