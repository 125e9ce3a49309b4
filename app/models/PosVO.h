#pragma once

#include "app/Prelude.h"
#include "app/utils/DPIUtil.h"

namespace app {

// How the design space lies on the screen.
class PosVO {
 public:
  static void init(double sx = Const::WIDTH, double sy = Const::HEIGHT) {
    fit_ = DPIUtil::getAndroidSize(sx, sy);
  }

  // Screen pixels per design point.
  static double scale() { return (*fit_)[0]; }
  // The left and the top letterbox bar, in screen pixels.
  static double OffsetX() { return (*fit_)[1]; }
  static double OffsetY() { return (*fit_)[2]; }

 private:
  static inline PerRun<std::array<double, 3>> fit_{std::array{1.0, 0.0, 0.0}};
};

}  // namespace app
