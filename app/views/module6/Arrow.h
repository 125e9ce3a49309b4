#pragma once

#include "app/Prelude.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace app {

// An arrow of the archery game: one picture whose tip is the arrow's origin.
class Arrow : public Sprite {
 public:
  explicit Arrow(Ref<Image> picture);

  // It struck a target and rides along with the field.
  bool hitted = false;
  // Frames flown since the shot.
  int flown = 0;
};

}  // namespace app
