/*
 * Turns reports of use into analytics events: the category becomes the event id and the other
 * values a small JSON object, both handed to the shared Zhuge instance. Page views go to the
 * tracker instead.
 */
#include "app/controllers/UserBehaviorAnalysis.h"

#include "app/controllers/Zhuge.h"

namespace app {

void UserBehaviorAnalysis::init(DisplayObject& /*view*/) { Zhuge::instance().init(); }

void UserBehaviorAnalysis::trackEvent(const std::string& category, const std::string& action,
                                      const std::string& label, int value) {
  Zhuge::instance().onEvent(category, eventParameters(action, label, value));
}

void UserBehaviorAnalysis::trackTime(const std::string& category, std::int64_t value,
                                     const std::string& type) {
  Zhuge::instance().onEvent(category, timeParameters(value, type));
}

void UserBehaviorAnalysis::trackView(const std::string& name) {
  // The first dereference reaches the per-run slot, the second the client in it.
  if (*tracker) (*tracker)->trackPageview(name);
}

Json UserBehaviorAnalysis::eventParameters(const std::string& action, const std::string& label, int value) {
  // All three keys are written even when the caller leaves the defaults, with "" and 0.
  return {{"action", action}, {"label", label}, {"value", value}};
}

Json UserBehaviorAnalysis::timeParameters(std::int64_t value, const std::string& type) {
  return {{"value", value}, {"type", type}};
}

}  // namespace app
