#pragma once

#include <optional>

#include "app/Prelude.h"
#include "engine/core/Json.h"

namespace app {

// The analytics extension, which exists on iOS and Android only. Elsewhere it has no context and every call
// returns at once.
class Zhuge {
 public:
  static constexpr const char* EXTENSION_ID = "com.vostrel.ZhugeAnalytics";

  static Zhuge& instance();
  // Whether the runtime's manufacturer names iOS or Android.
  static bool isSupported();
  // Lets a test count this runtime as supported. Read when the instance is made.
  static inline PerRun<bool> supportedForTests{false};

  void init(const std::string& appKey = "", const std::string& channelId = "",
            const std::string& version = "", bool debug = false);
  void onEvent(const std::string& eventId, const std::optional<Json>& parameters);

  // What "onEvent" is given: the parameters as JSON text, or "" when there are none.
  static std::string parametersText(const std::optional<Json>& parameters);

 private:
  friend class Singleton;
  Zhuge();

  bool context_ = false;
};

}  // namespace app
