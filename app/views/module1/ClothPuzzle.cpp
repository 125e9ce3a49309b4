/*
 * Runs a puzzle in which robes are dragged onto one another to trade slots until each is on its
 * own. The constructor lays the robes out in order, activate moves them to the arrangement drawn
 * at the start, and from then on touches go through pick, drop and either goBack or swapped. drop
 * turns ready_ off until the robes have landed, dragged_ holds the picked robe for the same time,
 * and dragTouch_ names the finger in charge. The slot in each Robe decides what matches; picture
 * positions do not.
 */
#include "app/views/module1/ClothPuzzle.h"

#include <algorithm>

#include "app/models/FontVo.h"
#include "app/models/SOService.h"
#include "app/sound/SoundAssets.h"
#include "app/views/module1/Hint12.h"
#include "engine/anim/Ease.h"
#include "engine/core/Random.h"

namespace app {

namespace {

// The cap keeps the result within 0 to count - 1 even if the draw were to give 1.
int drawOne(int count) { return std::min(static_cast<int>(Random::current().next() * count), count - 1); }

}  // namespace

// slots[r] is the slot that robe r starts on. Robes 0 and 1 are drawn first, robes 2 and 3 take
// what is left, and no robe may start on its own number.
std::array<int, ClothPuzzle::robeCount> ClothPuzzle::startArrangement() {
  for (;;) {
    std::array<int, robeCount> slots{};
    slots[0] = 1 + drawOne(3);
    if (slots[0] == 1) {
      slots[1] = std::array{0, 2, 3}[drawOne(3)];
    } else {
      slots[1] = drawOne(2) == 0 ? 0 : 5 - slots[0];  // the one of 2 and 3 that robe 0 left
    }
    std::array<int, 2> left{};
    int found = 0;
    for (int slot = 0; slot < robeCount; ++slot) {
      if (slot != slots[0] && slot != slots[1]) left[found++] = slot;
    }
    // left is in ascending order, so a first entry of 2 means slots 2 and 3 remain, and the two
    // robes must cross over: robe 2 on 3, robe 3 on 2.
    if (left[0] != 2) {
      slots[2] = left[0];
      slots[3] = left[1];
      // Robe 3 would be on its own slot, so everything is drawn again. Robe 0 on 1 and robe 1 on
      // 2, for example, leave 0 and 3.
      if (slots[3] == 3) continue;
    } else {
      slots[3] = left[0];
      slots[2] = left[1];
    }
    return slots;
  }
}

ClothPuzzle::ClothPuzzle(Ref<AssetStore> am) : am_(std::move(am)) {
  background_ = addChild(picture("bgquiz"));
  glow_ = addChild(picture("bgquizshadow"));
  if (glow_) {
    glow_->setName("glow");
    glow_->setAlpha(0);
  }
  // Measured before the loop, because restOf needs the sign's size to centre each robe.
  if (const auto sign = picture("quiz-matchsign")) signWidth_ = sign->width(), signHeight_ = sign->height();
  start_ = startArrangement();
  for (int r = 0; r < robeCount; ++r) {
    Robe& robe = robes_[r];
    robe.own = robe.slot = r;
    const Point slotPoint = slotPoints[r];
    robe.sign = addChild(picture("quiz-matchsign"));
    if (robe.sign) {
      robe.sign->setName("sign" + std::to_string(r));
      robe.sign->setPosition(slotPoint.x, slotPoint.y);
      robe.sign->setAlpha(0);
    }
    robe.picture = addChild(picture(std::string("quiz-") + keys[r]));
    if (robe.picture) {
      robe.picture->setName("robe" + std::to_string(r));
      robe.width = robe.picture->width();
      robe.height = robe.picture->height();
      const Point rest = restOf(robe, r);
      robe.picture->setPosition(rest.x, rest.y);
      robe.picture->setAlpha(0);
      tween(robe.picture, 0.3).alpha(1).delay(r * 0.2);
    }
    robe.lights = addChild(make<Sprite>());
    robe.lights->setTouchable(false);
    robe.stripClip = robe.lights->addChild(make<Sprite>());
    robe.stripClip->setPosition(stripPoints[r].x, stripPoints[r].y);
    robe.strip = robe.stripClip->addChild(picture(std::string("light") + keys[r]));
    // The window starts just above the strip, hiding it; playLight slides it down to 0, so the
    // strip appears from the top.
    if (robe.strip)
      robe.stripClip->setClipRect(Rect{0, -robe.strip->height(), robe.strip->width(), robe.strip->height()});
    robe.boxLight = robe.lights->addChild(picture(std::string("boxlight") + keys[r]));
    if (robe.boxLight) {
      robe.boxLight->setPosition(boxLightPoints[r].x, boxLightPoints[r].y);
      robe.boxLight->setAlpha(0);
    }
  }
  addEventListener(TouchEvent::TOUCH, {this, &ClothPuzzle::onTouch});
}

Ref<Image> ClothPuzzle::picture(const std::string& name) const {
  return am_ ? imageOf(am_->getTexture(name)) : nullptr;
}

// Centres the robe on the sign: a robe 20 narrower than the sign rests 10 to the right of the slot
// point.
Point ClothPuzzle::restOf(const Robe& robe, int slot) const {
  const Point slotPoint = slotPoints[slot];
  return {slotPoint.x + (signWidth_ - robe.width) / 2, slotPoint.y + (signHeight_ - robe.height) / 2};
}

Rect ClothPuzzle::restRect(const Robe& robe) const {
  const Point rest = restOf(robe, robe.slot);
  return {rest.x, rest.y, robe.width, robe.height};
}

// Tests the resting rectangles of the slots, not where the pictures are, so a robe in the air does
// not count at its drawn position. An empty `except` equals no index and leaves nobody out.
std::optional<int> ClothPuzzle::robeAt(Point point, std::optional<int> except) const {
  for (int r = 0; r < robeCount; ++r) {
    if (r != except && robes_[r].picture && restRect(robes_[r]).contains(point)) return r;
  }
  return std::nullopt;
}

void ClothPuzzle::activate() {
  delayedCall(0.8, {this, [this] {
                      for (int r = 0; r < robeCount; ++r) {
                        Robe& robe = robes_[r];
                        robe.slot = start_[r];
                        const Point to = restOf(robe, robe.slot);
                        tween(robe.picture, 0.5)
                            .position(to.x, to.y)
                            .ease(ease::cubicIn)
                            .onComplete({this, &ClothPuzzle::arrived});
                      }
                    }});
  if (SOService::instance().checkHintCount("puzzleHintCount")) hintFrame_.start();
}

void ClothPuzzle::arrived() {
  showKnowledge("puzzle-default");
  ready_ = true;
}

void ClothPuzzle::showKnowledge(const std::string& key) {
  // Once everything matches the bar is fading out, so its text is left as it is.
  if (glowing_) return;
  if (!barHolder_) {
    barHolder_ = addChild(make<Sprite>());
    barHolder_->setName("bar");
    bar_ = barHolder_->addChild(picture("hintbar"));
    const double barWidth = bar_ ? bar_->width() : 600, barHeight = bar_ ? bar_->height() : 60;
    const double width = background_ ? background_->width() : 1024;
    // With the fallback sizes this is (212, 650): centred across 1024 and around y 680.
    barHolder_->setPosition(width / 2 - barWidth / 2, 680 - barHeight / 2);
    barText_ = barHolder_->addChild(make<TextField>(
        barWidth - 30, barHeight - 10, "",
        TextFormat{.font = FontVo::DURVAN_FONT, .size = 20, .color = 0x561A1A, .bold = true}));
    barText_->setName("text");
    barText_->setPosition(15, 3);
  }
  barText_->setText(hint12Text(am_.get(), key));
}

void ClothPuzzle::onTouch(TouchEvent& event) {
  for (const Touch* touch : event.getTouches(this)) {
    if (dragTouch_) {
      // Only the finger that picked the robe moves it.
      if (touch->id != *dragTouch_) continue;
      if (touch->phase == TouchPhase::Moved) {
        Robe& robe = robes_[*dragged_];
        const Point at = touch->getLocation(*this);
        const Point slotPoint = slotPoints[robe.slot];
        robe.picture->setPosition(slotPoint.x + at.x - dragStart_.x + robe.width / 2,
                                  slotPoint.y + at.y - dragStart_.y + robe.height / 2);
      } else if (touch->phase == TouchPhase::Ended) {
        drop(touch->getLocation(*this));
      }
    } else if (touch->phase == TouchPhase::Began && ready_ && !dragged_) {
      pick(*touch);
    }
  }
}

void ClothPuzzle::pick(const Touch& touch) {
  const Point at = touch.getLocation(*this);
  const auto hit = robeAt(at, std::nullopt);
  if (!hit) return;
  Robe& robe = robes_[*hit];
  // Shown before the matched test: a robe already on its own slot still brings up its text but
  // cannot be picked up.
  showKnowledge(keys[*hit]);
  if (matched(robe)) return;
  dragged_ = *hit;
  dragTouch_ = touch.id;
  dragStart_ = at;
  // Adding it again brings it above the other robes while it is dragged.
  addChild(robe.picture);
}

void ClothPuzzle::drop(Point at) {
  // From here the robe moves by itself: no finger drives it, not even a new one with the same id.
  dragTouch_.reset();
  const int dragged = *dragged_;
  // The finger's point decides, and the dragged robe is left out, so a drop on its own slot finds
  // nobody and goes back.
  const auto other = robeAt(at, dragged);
  ready_ = false;
  if (!other || matched(robes_[*other])) {
    goBack();
    return;
  }
  SoundAssets::playSFX("switching", true);
  Robe& mine = robes_[dragged];
  Robe& theirs = robes_[*other];
  // Both targets are worked out from the old slots; the slots themselves trade only in swapped,
  // after the flight.
  const Point mineTo = restOf(mine, theirs.slot), theirsTo = restOf(theirs, mine.slot);
  tween(mine.picture, 0.5).position(mineTo.x, mineTo.y).ease(ease::cubicOut);
  tween(theirs.picture, 0.5)
      .position(theirsTo.x, theirsTo.y)
      .ease(ease::cubicOut)
      .onComplete({this, [this, dragged, other = *other] { swapped(dragged, other); }});
}

void ClothPuzzle::goBack() {
  Robe& robe = robes_[*dragged_];
  const Point to = restOf(robe, robe.slot);
  tween(robe.picture, 0.5).position(to.x, to.y).ease(ease::cubicOut).onComplete({this, [this] {
                                                                                   dragged_.reset();
                                                                                   ready_ = true;
                                                                                 }});
}

void ClothPuzzle::swapped(int dragged, int other) {
  Robe& mine = robes_[dragged];
  Robe& theirs = robes_[other];
  std::swap(mine.slot, theirs.slot);
  if (mine.slot == mine.own) {
    tween(mine.sign, 0.5).alpha(1).onComplete({this, [this, dragged] { playLight(dragged); }});
    firstMatch_ = true;
  } else {
    tween(mine.sign, 0.5).alpha(0);
  }
  if (theirs.slot == theirs.own) {
    tween(theirs.sign, 0.5).alpha(1).onComplete({this, [this, other] {
                                                   playLight(other);
                                                   firstMatch_ = true;
                                                   // Checking after the other robe alone is enough:
                                                   // with every robe but one home, the last is home
                                                   // too, so the final swap settles both at once.
                                                   if (std::ranges::all_of(robes_, [this](const Robe& robe) {
                                                         return matched(robe);
                                                       }))
                                                     allMatched();
                                                 }});
  } else {
    tween(theirs.sign, 0.5).alpha(0);
  }
  ready_ = true;
  dragged_.reset();
}

void ClothPuzzle::playLight(int robe) {
  SoundAssets::playSFX("blockmatch", true);
  Robe& lit = robes_[robe];
  tween(lit.stripClip, 0.3).clipY(0).onComplete({this, [this, robe] {
                                                   tween(robes_[robe].boxLight, 0.3).alpha(1);
                                                 }});
}

void ClothPuzzle::allMatched() {
  glowing_ = true;
  tween(barHolder_, 1).alpha(0);
  tween(glow_, 2).alpha(1).onComplete({this, [this] { dispatchEventWith("allMatched"); }});
}

void ClothPuzzle::onFrame() {
  // The first match ends the hint for good, whether or not it has appeared yet.
  if (firstMatch_) {
    if (hintHolder_) hintHolder_->removeFromParent(true);
    hintHolder_ = nullptr;
    hint_ = nullptr;
    hintFrame_.stop();
    return;
  }
  if (frameCount_ < hintFrames) {
    ++frameCount_;
    return;
  }
  if (!hintHolder_) {
    hintHolder_ = addChild(make<Sprite>());
    hintHolder_->setName("hint");
    hintHolder_->setTouchable(false);
    hint_ = hintHolder_->addChild(picture("puzzlehint"));
    if (hint_) hint_->setPosition(246, 42);
    return;
  }
  if (!hint_) return;
  // Falls by 0.05 and rises by 0.1 a frame, about 20 frames down and 10 up. The exact tests need
  // setAlpha to hold the value within 0 to 1, since summed steps need not hit either end exactly.
  if (hint_->alpha() == 0) hintRising_ = true;
  if (hint_->alpha() == 1) hintRising_ = false;
  hint_->setAlpha(hint_->alpha() + (hintRising_ ? 0.1 : -0.05));
}

}  // namespace app
