#pragma once

#include "app/Prelude.h"
#include "engine/display/Sprite.h"

namespace app {

// Stand-in: only where speech bubbles will go.
struct Prompt {
  static inline PerRun<Weak<Sprite>> parent;
};

}  // namespace app
