#pragma once

#include "app/Prelude.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace app {

// One piece of the jigsaw: its picture, and its home point in the playground.
class Cell : public Sprite {
 public:
  Cell(int column, int row, Ref<Image> picture);

  const Ref<Image>& picture() const { return picture_; }

  double tx = 0, ty = 0;

 private:
  Ref<Image> picture_;
};

}  // namespace app
