#pragma once

#include <string>

#include "engine/core/Service.h"

namespace engine {

// The analytics extension. It exists on iOS and Android only; here every call does nothing.
class Analytics : public Service<Analytics> {
 public:
  virtual ~Analytics() = default;
  virtual void startAnaly(const std::string& /*appKey*/, const std::string& /*channelId*/,
                          const std::string& /*version*/, bool /*debug*/) {}
  virtual void onEvent(const std::string& /*eventId*/, const std::string& /*parametersJson*/) {}
};

}  // namespace engine
