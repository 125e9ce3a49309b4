#pragma once

#include "app/Prelude.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace app {

// One strip of the strip game: its plain picture, its coloured one once it is home, and the halo it shows
// while it is dragged.
class PicPiece : public Sprite {
 public:
  // Any picture may be missing; the strip then shows what it has.
  PicPiece(int index, Ref<Image> plain, Ref<Image> colored, Ref<Image> halo);

  // Home: coloured and no longer touchable.
  void setColor();
  void showHalo();
  void hideHalo();

  // The slot the strip belongs in, 0 at the top.
  const int index;
  bool checked = false;

 private:
  Ref<Image> plain_, colored_, halo_;
};

}  // namespace app
