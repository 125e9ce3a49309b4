#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "app/Const.h"

namespace app {

struct DPIUtil {
  // [scale, offset x, offset y] that centre the design space on a screen. A window is what the player sees
  // and never turns, so one taller than wide is fitted by its width, with bars above and below.
  static std::array<double, 3> getAndroidSize(double sx = Const::WIDTH, double sy = Const::HEIGHT) {
    const double width = std::trunc(sx), height = std::trunc(sy);
    // Multiplied out, so that an exact 4:3 screen gets offsets of exactly 0.
    if (height * Const::WIDTH > width * Const::HEIGHT) {
      return {width / Const::WIDTH, 0, (height - width * Const::HEIGHT / Const::WIDTH) / 2};
    }
    return {height / Const::HEIGHT, (width - height * Const::WIDTH / Const::HEIGHT) / 2, 0};
  }
};

}  // namespace app
