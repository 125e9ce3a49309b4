/*
 * Runs the cut-out game as one chain: the constructor stacks the layers and gives each figure its
 * own touch listener, onPieceTouch moves a figure with the finger that took it, drop snaps it in
 * or sends it back, and the fifth figure placed leads to win. The index k ties a figure to its
 * start point, its target point and its flag in checkArr_. The layers are added from back to
 * front: marks, figures, then the hidden whole painting.
 */
#include "app/views/module6/PicGame3.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/anim/Tweener.h"

namespace app {

PicGame3::PicGame3(Ref<AssetStore> am) : DurvanGame(std::move(am)) {
  addChild(getImage("artgamebg"));
  // The gallery's curtain and pillar, mirrored to the other sides.
  if (const auto curtain = addChild(getImage("curtain-l"))) {
    curtain->setScaleX(-1);
    curtain->setX(1024);
  }
  if (const auto pillar = addChild(getImage("pillar-r"))) {
    pillar->setScaleX(-1);
    pillar->setX(pillar->width());
  }
  marks_ = addChild(make<Sprite>());
  marks_->setName("marks");
  marks_->setTouchable(false);
  if (const auto backdrop = marks_->addChild(getImage("art3BG"))) backdrop->setPosition(picX, picY);
  piecesHolder_ = addChild(make<Sprite>());
  piecesHolder_->setName("pieces");
  for (int k = 0; k < num; ++k) {
    const std::string name = "cut" + std::to_string(k + 1);
    if (const auto mark = marks_->addChild(getImage(name + "s")))
      mark->setPosition(startPoints[k].x, startPoints[k].y);
    const auto picture = pieces_[k].picture = piecesHolder_->addChild(getImage(name));
    if (!picture) continue;
    picture->setName(name);
    picture->setPosition(startPoints[k].x, startPoints[k].y);
    picture->addEventListener(TouchEvent::TOUCH, {this, [this, k](TouchEvent& event) { onPieceTouch(event, k); }});
  }
  art_ = addChild(getImage("art3"));
  if (art_) {
    art_->setName("art");
    art_->setPosition(picX, picY);
    art_->setAlpha(0);
    // It lies above the figures even while invisible, so it must not catch the touches meant for
    // them.
    art_->setTouchable(false);
  }
  addClose();
}

Rect PicGame3::targetRect(int k) const {
  const auto& picture = pieces_.at(k).picture;
  return {targetPoints.at(k).x, targetPoints.at(k).y, picture ? picture->width() : 0,
          picture ? picture->height() : 0};
}

void PicGame3::onPieceTouch(TouchEvent& event, int k) {
  Piece& piece = pieces_[k];
  for (const Touch* touch : event.getTouches(piece.picture.get())) {
    if (touch->phase == TouchPhase::Began) {
      if (piece.touch) continue;
      // Caught on its way back: the finger has it now.
      Tweener::current().killTweensOf(piece.picture);
      piece.touch = touch->id;
      continue;
    }
    if (touch->id != piece.touch) continue;
    if (touch->phase == TouchPhase::Moved) {
      // Measured in the figures' parent, so it can be added to the position as it is.
      const Point by = touch->getMovement(*piecesHolder_);
      piece.picture->setPosition(piece.picture->x() + by.x, piece.picture->y() + by.y);
    } else if (touch->phase == TouchPhase::Ended) {
      piece.touch.reset();
      drop(k);
    }
  }
}

void PicGame3::drop(int k) {
  const auto& picture = pieces_[k].picture;
  const Point centre{picture->x() + picture->width() / 2, picture->y() + picture->height() / 2};
  // For cut-out 0 at 200 by 100 the centre must lie within x 264 to 464 and y 378 to 478, so its
  // corner may be up to half its size off the target point.
  if (!targetRect(k).contains(centre)) {
    tween(picture, 0.5).position(startPoints[k].x, startPoints[k].y);
    return;
  }
  // No new touch can start on a placed figure, so its way home runs undisturbed and win is reached
  // once.
  picture->setTouchable(false);
  checkArr_[k] = true;
  tween(picture, 0.5).position(targetPoints[k].x, targetPoints[k].y);
  if (std::ranges::all_of(checkArr_, std::identity{})) win();
}

void PicGame3::win() {
  if (const auto caption = addChild(getImage("text3"))) {
    caption->setName("caption");
    caption->setPosition(652, 24);
  }
  setIsWin(true);
  tween(art_, 0.5).alpha(1);
  tween(marks_, 0.5).alpha(0);
  dispatchEventWith("showCollection", true);
}

}  // namespace app
