#pragma once

#include "app/Prelude.h"
#include "engine/classic/Classic.h"

namespace app {

// Stand-in: a cut-scene that is over as soon as it reaches the stage.
class Interlude : public classic::Sprite {
 public:
  explicit Interlude(int /*index*/, bool /*passable*/ = true, Action onStart = {}, Action onStop = {}) {
    addEventListener(Event::ADDED_TO_STAGE, {this, [=, this] {
                                               onStart();
                                               onStop();
                                               removeFromParent(true);
                                             }});
  }
};

}  // namespace app
