#pragma once

#include <string>

#include "app/Prelude.h"
#include "engine/display/DisplayObject.h"

namespace app {

// Stand-in: reports nothing.
struct UserBehaviorAnalysis {
  static void init(DisplayObject& /*view*/) {}
  static void trackEvent(const std::string& /*category*/, const std::string& /*action*/,
                         const std::string& /*label*/ = "", double /*value*/ = 0) {}
};

}  // namespace app
