/*
 * Runs a puzzle of strips stacked in a column, which the player drags into order. One touch at a
 * time carries a strip up or down; on release it slides back or trades slots with the strip it
 * lies over, and after a trade the strips now at home are coloured and locked. pieceArr_ holds the
 * strips by slot, while a strip's index is its home slot. Once all are home, the whole picture
 * fades in.
 */
#include "app/views/module6/PicGame1.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Random.h"

namespace app {

// The halo is centred on the plain picture and may stick out: 220 wide over 200 sits at x -10. It
// takes no touches, so the overhang can't start a drag.
PicPiece::PicPiece(int index, Ref<Image> plain, Ref<Image> colored, Ref<Image> halo)
    : index(index), plain_(addChild(std::move(plain))), colored_(addChild(std::move(colored))),
      halo_(addChild(std::move(halo))) {
  if (colored_) colored_->setVisible(false);
  if (halo_) {
    halo_->setVisible(false);
    halo_->setTouchable(false);
    const double width = plain_ ? plain_->width() : 0, height = plain_ ? plain_->height() : 0;
    halo_->setPosition(std::floor((width - halo_->width()) / 2), std::floor((height - halo_->height()) / 2));
  }
}

// One way: nothing here turns a strip plain again, and with touches off it can't be dragged from
// home.
void PicPiece::setColor() {
  checked = true;
  if (plain_) plain_->setVisible(false);
  if (colored_) colored_->setVisible(true);
  setTouchable(false);
}

void PicPiece::showHalo() {
  if (halo_) halo_->setVisible(true);
}

void PicPiece::hideHalo() {
  if (halo_) halo_->setVisible(false);
}

PicGame1::PicGame1(Ref<AssetStore> am) : DurvanGame(std::move(am)) {
  addChild(getImage("artgamebg"));
  addChild(getImage("curtain-l"));
  if (const auto pillar = addChild(getImage("pillar-r"))) pillar->setX(1024 - pillar->width());
  gameHolder_ = addChild(make<Sprite>());
  gameHolder_->setName("gameHolder");
  gameHolder_->setPosition(holderAt.x, holderAt.y);
  gameHolder_->addChild(getImage("art1BG"));

  std::vector<Ref<PicPiece>> list;
  for (int k = 0; k < num; ++k) {
    const std::string name = "block" + std::to_string(k + 1);
    auto piece = make<PicPiece>(k, getImage(name), getImage(name + "s"), getImage("block-halo"));
    piece->setName("piece" + std::to_string(k));
    // The listener lives in the strip, so the strip outlives every call.
    piece->addEventListener(TouchEvent::TOUCH,
                            {this, [this, shown = piece.get()](TouchEvent& event) { onPieceTouch(event, *shown); }});
    list.push_back(std::move(piece));
  }
  std::ranges::reverse(list);
  const auto anyHome = [&list] {
    for (int s = 0; s < num; ++s) {
      if (list[s]->index == s) return true;
    }
    return false;
  };
  // Each pass moves one random strip to the end, until no strip sits at its own index. With three
  // strips, moving the first of 2 1 0 gives 1 0 2, where 2 is home, so it draws again.
  do {
    const int at = std::min(static_cast<int>(Random::current().next() * num), num - 1);
    const auto moved = list[at];
    list.erase(list.begin() + at);
    list.push_back(moved);
  } while (anyHome());
  for (int s = 0; s < num; ++s) {
    pieceArr_[s] = gameHolder_->addChild(list[s]);
    pieceArr_[s]->setPosition(0, s * GAP);
  }

  addClose();
  art_ = addChild(getImage("art1"));
  if (art_) {
    art_->setName("art");
    art_->setPosition(holderAt.x, holderAt.y);
    art_->setAlpha(0);
    // The picture lies over the strips while still invisible, so touches must pass through it.
    art_->setTouchable(false);
  }
}

int PicGame1::dropSlot(double y) {
  // Rounds to the nearest slot: 1.4 GAP plus the half step is 1.9, so slot 1; 1.5 GAP gives slot
  // 2.
  return std::clamp(static_cast<int>(std::floor((y + GAP / 2) / GAP)), 0, num - 1);
}

int PicGame1::slotOf(const PicPiece& piece) const {
  for (int s = 0; s < num; ++s) {
    if (pieceArr_[s].get() == &piece) return s;
  }
  return 0;
}

void PicGame1::onPieceTouch(TouchEvent& event, PicPiece& piece) {
  for (const Touch* touch : event.getTouches(&piece)) {
    if (!selectedPiece_) {
      if (touch->phase != TouchPhase::Began) continue;
      selectedPiece_ = refTo(&piece);
      selectedTouch_ = touch->id;
      gameHolder_->addChild(selectedPiece_);
      piece.showHalo();
      continue;
    }
    if (selectedPiece_.get() != &piece || touch->id != selectedTouch_) continue;
    if (touch->phase == TouchPhase::Moved) {
      piece.setY(std::clamp(piece.y() + touch->getMovement(*gameHolder_).y, 0.0, (num - 1) * GAP));
    } else if (touch->phase == TouchPhase::Ended) {
      // Held within the slots, the strip may no longer be under the finger: where it shows is what counts.
      drop(piece);
      return;
    }
  }
}

void PicGame1::drop(PicPiece& piece) {
  selectedTouch_.reset();
  const auto& other = pieceArr_[dropSlot(piece.y())];
  // A checked strip is already home, and a trade would push it out.
  if (other.get() == &piece || other->checked) {
    goBack(piece);
  } else {
    swap(piece, *other);
  }
}

void PicGame1::goBack(PicPiece& piece) {
  selectedPiece_ = nullptr;
  piece.hideHalo();
  // No drag may begin while a strip slides, as its y lies between slots until the tween ends.
  gameHolder_->setTouchable(false);
  tween(&piece, 0.5).y(slotOf(piece) * GAP).onComplete({this, [this] { gameHolder_->setTouchable(true); }});
}

void PicGame1::swap(PicPiece& piece, PicPiece& other) {
  selectedPiece_ = nullptr;
  piece.hideHalo();
  other.hideHalo();
  // Both slots are read before the array changes, as slotOf searches it. From 0 to 3, the hit
  // strip slides to y 0 and the dragged one to 3 * GAP.
  const int from = slotOf(piece), to = slotOf(other);
  const auto dragged = pieceArr_[from], hit = pieceArr_[to];
  gameHolder_->addChild(hit);
  gameHolder_->addChild(dragged);
  gameHolder_->setTouchable(false);
  std::swap(pieceArr_[from], pieceArr_[to]);
  tween(hit, 0.5).y(from * GAP);
  tween(dragged, 0.5).y(to * GAP).onComplete({this, [this] {
                                                gameHolder_->setTouchable(true);
                                                check();
                                              }});
}

void PicGame1::check() {
  bool all = true;
  for (int s = 0; s < num; ++s) {
    if (pieceArr_[s]->index == s) {
      if (!pieceArr_[s]->checked) pieceArr_[s]->setColor();
    } else {
      all = false;
    }
  }
  if (!all || won_) return;
  won_ = true;
  if (const auto caption = addChild(getImage("text1"))) {
    caption->setName("caption");
    caption->setPosition(652, 24);
  }
  dispatchEventWith("showCollection", true);
  setIsWin(true);
  tween(art_, 1).alpha(1);
}

}  // namespace app
