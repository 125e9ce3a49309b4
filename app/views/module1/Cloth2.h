#pragma once

#include <string>

#include "app/Prelude.h"
#include "engine/anim/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace app {

// A robe with its hat on the carousel. A plain sprite, since it moves between the carousel's two holders.
class Cloth2 : public Sprite {
 public:
  Ref<Image> hat, cloth;
  std::string type;
  int index = 0;

  // Puts the hat under the robe, both hanging from their pivots.
  void initCloth();
  // Flies to `pos` in 1 s along an arc that passes 300 points above the midway point.
  void playEnter(Point pos);

  double offset() const { return offset_; }
  // Depth from 0 (the very back) to 1 (the front): the hat's height and size, and the grey of both pictures.
  void setOffset(double v);

  static constexpr double clothY = -350, hatY = -395;

 private:
  double offset_ = 1;
};

}  // namespace app
