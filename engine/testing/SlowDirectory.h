#pragma once

#include <map>

#include "engine/assets/AppDirectory.h"

namespace engine::testing {

// An application directory whose loads complete at chosen times of the stepped clock.
class SlowDirectory : public AppDirectory {
 public:
  using AppDirectory::AppDirectory;

  // Files whose address begins with `prefix` arrive that long after their load starts.
  void setLatency(const std::string& prefix, double seconds) { latencies_[prefix] = fromSeconds(seconds); }

  Duration latency(std::string_view address) const override {
    Duration longest{};
    for (const auto& [prefix, latency] : latencies_) {
      if (address.starts_with(prefix)) longest = std::max(longest, latency);
    }
    return longest;
  }

 private:
  std::map<std::string, Duration> latencies_;
};

}  // namespace engine::testing
