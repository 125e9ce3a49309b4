#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace app {

// The fixed achievement table. Earned flags are the player's keys `SOKey::achieve`.
struct AchieveVO {
  struct Achievement {
    std::string_view title;
    std::string_view howTo;
  };
  static constexpr int count = 34;

  // Indexed by achievement number; the empty slots were never given an achievement.
  static const std::array<std::optional<Achievement>, count> achieveList;
};

}  // namespace app
