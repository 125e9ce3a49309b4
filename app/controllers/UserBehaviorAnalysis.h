#pragma once

#include <cstdint>

#include "app/Prelude.h"
#include "engine/core/Json.h"
#include "engine/display/DisplayObject.h"

namespace app {

// What the app reports of its use. Nothing waits for an answer and nothing is kept here.
struct UserBehaviorAnalysis {
  // A page-view client. None is set in this app, so views are not reported.
  struct Tracker {
    virtual ~Tracker() = default;
    virtual void trackPageview(const std::string& name) = 0;
  };
  static inline PerRun<Ref<Tracker>> tracker;

  // The view is not used.
  static void init(DisplayObject& view);
  static void trackEvent(const std::string& category, const std::string& action,
                         const std::string& label = "", int value = 0);
  // `value` in milliseconds.
  static void trackTime(const std::string& category, std::int64_t value, const std::string& type);
  static void trackView(const std::string& name);

  // What the two reports carry.
  static Json eventParameters(const std::string& action, const std::string& label, int value);
  static Json timeParameters(std::int64_t value, const std::string& type);
};

}  // namespace app
