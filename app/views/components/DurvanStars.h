#pragma once

#include "app/Prelude.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"

namespace app {

// A one-shot star burst that rises from a point and then removes itself. It always goes on top of the main
// container, whatever parent the caller names, so the point is in design space.
class DurvanStars : public Sprite {
 public:
  DurvanStars(double x, double y, Sprite* pr = nullptr, Action callback = {});

  void playStar();

 private:
  void onStarComplete();

  Ref<MovieClip> starMC_;
  Action callback_;
};

}  // namespace app
