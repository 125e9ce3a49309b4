#pragma once

#include "app/Prelude.h"

namespace app {

// What the drawing board being shown was opened with. Every `durvan_paper` sets both when it is made; nothing
// clears them.
struct Config {
  // The memorial shown, 0 to 3: the page reads it when it is built, the tool bar whenever the translation is
  // switched on.
  static inline PerRun<int> SCENE_INDEX{0};
  // Called by the close button once the board has closed; may be empty.
  static inline PerRun<Action> onComplete;
};

}  // namespace app
