#pragma once

#include "app/views/components/ItemIntro.h"
#include "app/views/module5/Scene51.h"
#include "tests/app/Game.h"

namespace app {

// Defined in Game.h, which this header may be read before, from the end of Game.h.
inline void takeRewards(Game& game, double seconds);
inline void catchBirdIfComing(Game& game, const DurvanScene& scene);

inline Ref<Scene51> operaHall() {
  const auto& module = MC::instance().currentModule;
  return module ? std::dynamic_pointer_cast<Scene51>(module->crtScene) : nullptr;
}

// Where the stage lies in the hall, in design points.
inline Point hallStage() { return Scene51::stageArea.center(); }

// Until the lion's task has closed and the guests answer.
inline void waitForHall(Game& game, const Scene51& scene) {
  ASSERT_TRUE(game.advanceUntil([&] { return scene.ready(); }, 30)) << "the task never ends";
  game.waitForLion();
}

// Closes the stage introduction that is open, by its close button, and waits until it has gone.
inline void closeHallIntro(Game& game, const Scene51& scene) {
  const auto intro = scene.intro();
  if (!intro) return;
  const auto close = game.find(intro->name() + "/close");
  ASSERT_TRUE(close) << "the introduction has no close";
  game.advanceSeconds(0.6);  // a button takes no press just after its last
  const Point at = centreOf(*close);
  game.tap(at.x, at.y);
  ASSERT_TRUE(game.advanceUntil([&] { return !intro->parent(); }, 3)) << "the introduction stays";
}

// Taps a guest in its middle.
inline void tapGuest(Game& game, const Scene51& scene, int guest) {
  const Point at = centreOf(*scene.guest(guest));
  game.tap(at.x, at.y);
}

// The hall as a player plays it, from wherever it stands: the task waited out, an open introduction closed,
// the bird caught unless it has been or has gone, the stage looked at once when `lookAtStage`, then every
// guest that has not answered tapped, until the Next button shows.
inline void playScene51(Game& game, bool lookAtStage = true) {
  const auto scene = operaHall();
  ASSERT_TRUE(scene) << "not in the opera house";
  waitForHall(game, *scene);
  if (::testing::Test::HasFatalFailure()) return;
  closeHallIntro(game, *scene);
  if (::testing::Test::HasFatalFailure()) return;
  catchBirdIfComing(game, *scene);
  if (::testing::Test::HasFatalFailure()) return;
  // A card that is up is modal (the stage's own, when the introduction was closed just before), and so is a
  // banner's cover.
  settleRewards(game);
  if (::testing::Test::HasFatalFailure()) return;
  if (lookAtStage) {
    game.tap(hallStage().x, hallStage().y);
    ASSERT_TRUE(scene->intro()) << "the stage opens nothing";
    closeHallIntro(game, *scene);
    if (::testing::Test::HasFatalFailure()) return;
  }
  settleRewards(game);
  if (::testing::Test::HasFatalFailure()) return;
  for (int guest = 0; guest < Scene51::GUESTS; ++guest) {
    if (scene->answered(guest)) continue;
    tapGuest(game, *scene, guest);
    game.advanceSeconds(0.3);
  }
  for (int steps = 0; !game.find("module5/next"); ++steps) {
    ASSERT_LT(steps, 80) << "the hall does not end";
    takeRewards(game, 0.25);
  }
}

inline const bool operaHallPlays = [] {
  Game::scenePlays()["scene51"] = [](Game& game) { playScene51(game); };
  return true;
}();

}  // namespace app
