#pragma once

#include "app/Prelude.h"
#include "engine/display/DisplayObject.h"

namespace app {

// Stand-in: reports nothing.
struct UserBehaviorAnalysis {
  static void init(DisplayObject& /*view*/) {}
  static void trackEvent(const std::string& /*category*/, const std::string& /*action*/,
                         const std::string& /*label*/ = "", double /*value*/ = 0) {}
  static void trackTime(const std::string& /*category*/, double /*ms*/, const std::string& /*type*/) {}
  static void trackView(const std::string& /*name*/) {}
};

}  // namespace app
