#pragma once

#include "app/Prelude.h"
#include "engine/classic/Classic.h"

namespace app {

// The pictures in the letterbox bars to the left and right of the design space.
class FullFillBG : public classic::Sprite {
 public:
  FullFillBG();

  // Lays the pictures out for the current fit, if on the stage.
  void reset();

 private:
  Ref<classic::Bitmap> left_, right_;
};

}  // namespace app
