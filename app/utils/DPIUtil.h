#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "app/Const.h"

namespace app {

struct DPIUtil {
  // [scale, offset x, offset y] that centre the design space on a screen; portrait is read as landscape.
  static std::array<double, 3> getAndroidSize(double sx = Const::WIDTH, double sy = Const::HEIGHT) {
    const double width = std::trunc(std::max(sx, sy)), height = std::trunc(std::min(sx, sy));
    // Multiplied out, so that an exact 4:3 screen gets offsets of exactly 0.
    if (height * Const::WIDTH > width * Const::HEIGHT) {
      return {width / Const::WIDTH, 0, (height - width * Const::HEIGHT / Const::WIDTH) / 2};
    }
    return {height / Const::HEIGHT, (width - height * Const::WIDTH / Const::HEIGHT) / 2, 0};
  }
};

}  // namespace app
