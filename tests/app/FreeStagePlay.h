#pragma once

#include <string>
#include <vector>

#include "app/views/module5/scene52/OpearaGame2.h"
#include "tests/app/Game.h"

namespace app {

// Taps the free stage's button of that name once a finger can reach it (the curtains open, a boat or cloud
// come to rest).
inline void pressStageButton(Game& game, OpearaGame2& stage, const std::string& name) {
  const auto button = game.find(stage.name() + "/" + name);
  ASSERT_TRUE(button) << "no " << name;
  ASSERT_TRUE(game.advanceUntil([&] { return pressable(*button); }, 5)) << name << " cannot be pressed";
  const Point at = centreOf(*button);
  game.tap(at.x, at.y);
}

// The names of the counted controls of the level, in the order of their flags.
inline std::vector<std::string> countedButtons(int level) {
  std::vector<std::string> names;
  for (int i = 0; i < OpearaGame2::figures; ++i) names.push_back("figureBtn" + std::to_string(i));
  if (level == OpearaGame2::EASY) {
    names.insert(names.end(), {"mountainBtn", "fireMountainBtn"});
  } else {
    names.insert(names.end(), {"cloudBtn", "boatBtn"});
  }
  return names;
}

// Plays the free stage to its end as a player would: every figure let down, and the level's scenery worked
// with a fire lit on the way. Carries on from wherever the stage stands; a control used before is used again
// only where that does no harm.
inline void playFreeStage(Game& game, OpearaGame2& stage) {
  const std::vector<std::string> names = countedButtons(stage.lvl());
  for (int flag = 0; flag < OpearaGame2::figures; ++flag) {
    if (stage.checkArr[static_cast<std::size_t>(flag)] && stage.bodyArr[static_cast<std::size_t>(flag)]->ready)
      continue;
    pressStageButton(game, stage, names[static_cast<std::size_t>(flag)]);
    if (::testing::Test::HasFatalFailure()) return;
  }
  // The fire mountain or the boat out, a fire lit on it, then the mountain or the cloud.
  if (stage.lvl() == OpearaGame2::EASY) {
    if (!stage.fireMountainOpen()) pressStageButton(game, stage, "fireMountainBtn");
    if (!::testing::Test::HasFatalFailure() && stage.fires().empty()) pressStageButton(game, stage, "fireBtn");
    if (!::testing::Test::HasFatalFailure() && !stage.checkArr[OpearaGame2::MOUNTAIN])
      pressStageButton(game, stage, "mountainBtn");
  } else {
    const bool boatOut = stage.boat()->x() <= 1024 || stage.checkArr[OpearaGame2::BOAT];
    if (!boatOut) pressStageButton(game, stage, "boatBtn");
    if (!::testing::Test::HasFatalFailure() && !stage.boatFire() && stage.boat()->x() <= 1024)
      pressStageButton(game, stage, "fireBtn");
    if (!::testing::Test::HasFatalFailure() && !stage.checkArr[OpearaGame2::CLOUD])
      pressStageButton(game, stage, "cloudBtn");
  }
  if (::testing::Test::HasFatalFailure()) return;
  for (std::size_t flag = 0; flag < names.size(); ++flag) {
    if (stage.checkArr[flag]) continue;
    pressStageButton(game, stage, names[flag]);
    if (::testing::Test::HasFatalFailure()) return;
  }
  ASSERT_EQ(stage.ends(), 1) << "all eight used, and no end";
  game.advanceSeconds(1.6);  // what was set moving comes to rest
}

}  // namespace app
