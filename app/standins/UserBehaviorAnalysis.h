#pragma once

#include "app/Prelude.h"
#include "engine/display/DisplayObject.h"

namespace app {

// Stand-in: reports nothing.
struct UserBehaviorAnalysis {
  static void init(DisplayObject& /*view*/) {}
};

}  // namespace app
