/*
 * Places a tile from its running index, row by row, on a board `size` cells wide.
 */
#include "app/views/module1/Block.h"

#include "engine/anim/Tween.h"

namespace app {

Block::Block(std::string text, Ref<Image> picture, int size) : text(std::move(text)), size(size) {
  addChild(std::move(picture));
  setPivot(GAP / 2, GAP / 2);
}

void Block::setIndex(unsigned index) {
  if (index_ == index) return;
  const bool first = !index_;
  index_ = index;
  // With size 3, index 5 is column 2 of row 1: (316, 158).
  const double toX = index % size * GAP, toY = index / size * GAP;
  if (first) {
    setPosition(toX, toY);
  } else {
    tween(this, 0.5).x(toX).y(toY);
  }
}

}  // namespace app
