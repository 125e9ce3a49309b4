#pragma once

#include "app/Prelude.h"
#include "engine/display/DisplayObject.h"

namespace app {

struct SPUtils {
  // Puts the pivot at a position of the numeric keypad: 1 bottom-left, 5 centre, 9 top-right.
  static void registSPCenter(DisplayObject& sp, unsigned registration = 5) {
    const int key = static_cast<int>(registration) - 1;
    sp.setPivot((static_cast<int>(sp.width()) >> 1) * (key % 3),
                (static_cast<int>(sp.height()) >> 1) * (2 - key / 3));
  }
};

}  // namespace app
