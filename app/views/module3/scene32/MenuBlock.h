#pragma once

#include "app/Prelude.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace app {

// One dish of the menu-name game, turned about its middle as its body in the world turns.
class MenuBlock : public Sprite {
 public:
  // `index` is the dish's place in the game's menu: the bar it belongs on.
  MenuBlock(Ref<Image> picture, int index);

  int index;
};

}  // namespace app
