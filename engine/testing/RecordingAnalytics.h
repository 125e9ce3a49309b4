/*
 * Takes the place of real analytics and appends calls to one list in the order they arrive, for a
 * test to compare.
 */
#pragma once

#include <vector>

#include "engine/platform/Analytics.h"

namespace engine::testing {

// Keeps each call as its name followed by its arguments.
class RecordingAnalytics : public Analytics {
 public:
  void startAnaly(const std::string& appKey, const std::string& channelId, const std::string& version,
                  bool debug) override {
    // The flag is stored as text so that a row holds strings only, for example {"startAnaly", "k",
    // "c", "1", "true"}.
    calls.push_back({"startAnaly", appKey, channelId, version, debug ? "true" : "false"});
  }
  void onEvent(const std::string& eventId, const std::string& parametersJson) override {
    calls.push_back({"onEvent", eventId, parametersJson});
  }

  std::vector<std::vector<std::string>> calls;
};

}  // namespace engine::testing
