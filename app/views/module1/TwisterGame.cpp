/*
 * Runs a 3 by 3 tile puzzle in which a square of four tiles is turned by a two-finger twist.
 * init() lays the tiles in their solved order, scramble() makes random turns on a timer and then
 * opens the board to the player. A turn has two steps: grab() picks the square and fills
 * indexArr_, then turn() moves the tiles named there, so grab() must come first. After a player's
 * turn afterTurn() checks the board, and a solved one goes through win() to flip(). blockArr_ is
 * kept sorted by cell, which turning and checking both rely on.
 */
#include "app/views/module1/TwisterGame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/models/SOService.h"
#include "app/sound/SoundAssets.h"
#include "app/views/components/ElasticButton.h"
#include "engine/anim/Tween.h"
#include "engine/core/Random.h"
#include "engine/display/Canvas.h"

namespace app {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double half = Block::GAP / 2;
constexpr double turnOver = pi / 18;  // 10 degrees
constexpr int hintAfterFrames = 150;
constexpr std::uint32_t outlineBlue = 0x7EC8F0;

// Cells count along the rows from the top left, whose centre is the origin: cell 5 is column 2,
// row 1, so (2 * GAP, GAP).
Point cellCentre(unsigned cell) { return {cell % 3 * Block::GAP, cell / 3 * Block::GAP}; }

// Into (-pi, pi], so that a turn across the seam, or a fast one, keeps its sense.
double wrapped(double angle) {
  // From 170 to -170 degrees the plain difference is -340; the remainder makes it 20, a small
  // clockwise turn. remainder() can also return -pi itself, which the next line moves to pi.
  angle = std::remainder(angle, 2 * pi);
  return angle <= -pi ? angle + 2 * pi : angle;
}

}  // namespace

TwisterGame::TwisterGame(Ref<AssetStore> am) : DurvanGame(std::move(am)) {
  // The centre of the middle tile, so the board turns and scales about it.
  setPivot(Block::GAP, Block::GAP);
  // Once the host has been asked to close, the board flips no more: the host shrinks the holder.
  addEventListener(GAME_OVER, {this, [this] { closed_ = true; }});
}

void TwisterGame::init() {
  if (inited_) return;
  inited_ = true;
  addEventListener(TouchEvent::TOUCH, {this, &TwisterGame::onTouch});
  outline_ = addChild(make<Canvas>());
  outline_->setName("outline");
  tileHolder_ = addChild(make<Sprite>());
  tileHolder_->setName("tiles");
  for (unsigned cell = 0; cell < dataArr.size(); ++cell) {
    const auto block = tileHolder_->addChild(make<Block>(dataArr[cell], getImage(dataArr[cell]), size));
    block->setIndex(cell);
    blockArr_.push_back(block);
  }
  for (int area = 0; area < areaNum; ++area) {
    // The top-left cell of each square. With two squares to a row on a board three wide, area 3
    // gives 3 / 2 * 3 + 3 % 2 = 4, the middle cell.
    const Point corner = cellCentre(area / areaSize * size + area % areaSize);
    twisterAreaArr_[area] = {corner.x - half, corner.y - half, 2 * Block::GAP, 2 * Block::GAP};
  }
  delayedCall(3, {this, &TwisterGame::scramble});
}

void TwisterGame::scramble() {
  // One turn per call, with 0.6 s before the next; the board stays closed to touches until step_
  // reaches 0 and readyToGo_ is set.
  if (step_ > 0) {
    grab(std::min(3, static_cast<int>(Random::current().next() * areaNum)));
    // Not by the player, so isMoved_ stays false and no check for a solution follows.
    turn(Random::current().next() < 0.5, false);
    --step_;
    delayedCall(0.6, {this, &TwisterGame::scramble});
    return;
  }
  outline_->clear();
  readyToGo_ = true;
  isOver = false;
  addClose(550, -130);
  if (SOService::instance().checkHintCount("twistHintCount")) {
    addEventListener(Event::ENTER_FRAME, {this, &TwisterGame::onFrame});
  }
  const auto button = make<ElasticButton>(getImage("gamehinticon"), nullptr, ElasticButton::Plain{80, 80, "提示"});
  button->setName("hintButton");
  button->setPosition(-120, -50);
  button->addEventListener(ElasticButton::CLICK, {this, &TwisterGame::onHintClick});
  hintBtn_ = addChild(button);
}

void TwisterGame::grab(int area) {
  startIndex_ = area / areaSize * size + area % areaSize;
  const Point corner = cellCentre(startIndex_);
  outline_->clear();
  outline_->strokeRoundRect(
      {corner.x - half - 2, corner.y - half - 2, 2 * Block::GAP + 2, 2 * Block::GAP + 2}, 10, 3, outlineBlue);
  const unsigned s = startIndex_;
  // Clockwise on the screen: top-left, top-right, bottom-right, bottom-left.
  indexArr_ = {s, s + 1, s + 1 + size, s + size};
}

void TwisterGame::turn(bool clockwise, bool byPlayer) {
  SoundAssets::playSFX("twisting", true);
  // Forgetting the down points makes the fingers grab afresh for another turn, and twisting_ shuts
  // out touches until afterTurn() runs 0.6 s later.
  if (byPlayer) {
    isMoved_ = true;
    downPointA_.reset();
    downPointB_.reset();
    twisting_ = true;
  }
  std::array<Ref<Block>, 4> moving;
  for (int i = 0; i < 4; ++i) moving[i] = blockArr_[indexArr_[i]];
  // Each tile takes the next place in the ring, or the one before it, which is 3 steps on modulo
  // 4. For the top-left square clockwise, 0 goes to 1, 1 to 4, 4 to 3 and 3 to 0.
  for (int i = 0; i < 4; ++i) moving[i]->setIndex(indexArr_[(i + (clockwise ? 1 : 3)) % 4]);
  // Puts each block back at the position of its own cell; without it the next turn would pick up
  // the wrong tiles.
  std::ranges::sort(blockArr_, {}, &Block::index);
  if (byPlayer) delayedCall(0.6, {this, &TwisterGame::afterTurn});
}

void TwisterGame::afterTurn() {
  twisting_ = false;
  outline_->clear();
  if (solved()) win();
}

bool TwisterGame::solved() {
  bool all = true;
  // Runs through the whole board even after a mismatch, because matched has to be brought up to
  // date on every block. Texts are compared, so tiles with equal texts may stand in for each
  // other.
  for (unsigned cell = 0; cell < blockArr_.size(); ++cell) {
    blockArr_[cell]->matched = blockArr_[cell]->text == dataArr[cell];
    all = all && blockArr_[cell]->matched;
  }
  return all;
}

void TwisterGame::win() {
  setIsWin(true);
  isOver = true;
  halo_ = getImage("halo2");
  if (halo_) {
    halo_->setName("halo");
    halo_->setPivot(std::floor(halo_->width() / 2), std::floor(halo_->height() / 2));
    halo_->setPosition(Block::GAP, Block::GAP);
    // At the bottom of the child list, so the halo turns behind the tiles.
    addChildAt(halo_, 0);
  }
  SoundAssets::playSFX("twistermatch");
  if (halo_) {
    // Two full turns in 2 s; without the picture the flip waits the same 2 s.
    tween(halo_, 2).rotation(halo_->rotation() + 4 * pi).onComplete({this, &TwisterGame::flip});
  } else {
    delayedCall(2, {this, &TwisterGame::flip});
  }
}

void TwisterGame::flip() {
  const auto holder = parent();
  if (closed_ || !holder) return;
  setTouchable(false);
  // The holder narrows to nothing, the tiles are swapped for the word while it has no width, and
  // then it widens again.
  tween(holder, 0.5)
      .scaleX(0)
      .onComplete({this, [this] {
                     // Asked again because the host may have been told to close during the half
                     // second, and its own shrink works on the same holder.
                     if (closed_ || !parent()) return;
                     if (hintBtn_) hintBtn_->setVisible(false);
                     tileHolder_->setVisible(false);
                     if (halo_) halo_->setVisible(false);
                     if (const auto word = addChild(getImage("plaque-word"))) {
                       word->setName("plaque-word");
                       word->setPivot(std::floor(word->width() / 2), std::floor(word->height() / 2));
                       word->setPosition(Block::GAP, Block::GAP);
                     }
                     tween(parent(), 0.5).scaleX(1).onComplete({this, [this] { setTouchable(true); }});
                   }});
}

void TwisterGame::onTouch(TouchEvent& event) {
  if (twisting_ || !readyToGo_ || isOver || answerShow_) return;
  if (!event.getTouches(this, TouchPhase::Ended).empty()) {
    downPointA_.reset();
    downPointB_.reset();
  }
  const auto moved = event.getTouches(this, TouchPhase::Moved);
  // A twist needs two fingers moving in the same report.
  if (moved.size() < 2) return;
  const Point a = moved[0]->getLocation(*this), b = moved[1]->getLocation(*this);
  if (!downPointA_) {
    // Both fingers must lie in one square. The squares overlap, so the first that holds them both
    // wins.
    const auto holds = [&](const Rect& area) { return area.contains(a) && area.contains(b); };
    const auto area = std::ranges::find_if(twisterAreaArr_, holds);
    if (area == twisterAreaArr_.end()) return;
    grab(static_cast<int>(area - twisterAreaArr_.begin()));
    downPointA_ = a;
    downPointB_ = b;
  }
  const double grabbed = std::atan2(downPointA_->y - downPointB_->y, downPointA_->x - downPointB_->x);
  // The report that grabs gives 0, so a turn takes a later one. With y pointing down a positive
  // angle is clockwise: if the line between the fingers goes from (100, 0) to (98, 20), it has
  // turned about 11.5 degrees, enough for a clockwise turn.
  const double d = wrapped(std::atan2(a.y - b.y, a.x - b.x) - grabbed);
  if (std::abs(d) > turnOver) turn(d > 0, true);
}

void TwisterGame::onHintClick() {
  if (answerShow_) return;
  const auto answer = getImage("gameanswer");
  if (answer) {
    answer->setName("answer");
    answer->setPivot(std::floor(answer->width() / 2), std::floor(answer->height() / 2));
    answer->setPosition(150, 130);
    addChild(answer);
  }
  setAnswerShow(true);
  // The lock and the dimming last 3 s even if there is no picture. The picture is held weakly, as
  // it may have gone by then.
  delayedCall(3, {this, [this, shown = Weak<Image>(answer)] {
                    if (const auto picture = shown.lock()) picture->removeFromParent(true);
                    setAnswerShow(false);
                  }});
}

void TwisterGame::setAnswerShow(bool shown) {
  answerShow_ = shown;
  for (const auto& block : blockArr_) block->setAlpha(shown ? 0.5 : 1);
}

void TwisterGame::onFrame() {
  // The player's first turn ends the hint for good: the listener goes too, so the count doesn't
  // start again.
  if (isMoved_) {
    if (hint_) {
      hint_->removeFromParent(true);
      hint_ = nullptr;
    }
    removeEventListener(Event::ENTER_FRAME, {this, &TwisterGame::onFrame});
    return;
  }
  if (count_ < hintAfterFrames) {
    // The hint is built on the 150th frame and stays hidden until the next one.
    if (++count_ < hintAfterFrames) return;
    hint_ = addChild(make<Sprite>());
    hint_->setName("hint");
    // Lets touches through to the tiles beneath.
    hint_->setTouchable(false);
    hint_->setVisible(false);
    if (const auto arrow = hint_->addChild(getImage("plaquehintarrow"))) arrow->setPosition(-94, -94);
    finger_ = hint_->addChild(getImage("plaquehintfinger"));
    if (finger_) {
      finger_->setPivot(std::floor(finger_->width() / 2), std::floor(finger_->height() / 2));
      // Half a gap right and down from the first tile's centre, the point where the four tiles of
      // the top-left square meet.
      finger_->setPosition(half, half);
    }
    return;
  }
  hint_->setVisible(!answerShow_);
  if (!finger_) return;
  // A twist over the top-left square: pressed while turning to 90 degrees, lifted on the way back.
  if (fingerTurn_ >= 90) fingerStep_ = -3;
  // At 3 degrees a frame the finger takes 30 frames from 0 to 90 and 30 back.
  if (fingerTurn_ <= 0) fingerStep_ = 3;
  finger_->setScale(fingerStep_ > 0 ? 0.8 : 1);
  fingerTurn_ += fingerStep_;
  finger_->setRotation(fingerTurn_ * pi / 180);
}

}  // namespace app
