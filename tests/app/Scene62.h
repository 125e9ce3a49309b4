#pragma once

#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/views/module6/ArcherGame.h"
#include "app/views/module6/Scene62.h"
#include "tests/app/Archery.h"
#include "tests/app/Bedroom.h"
#include "tests/app/Game.h"

namespace app {

// Defined in Archery.h and Bedroom.h, which this header may be read before, from the end of Game.h.
inline void playRide(Game& game, ArcherGame& archer, int level, const std::vector<int>& taps);
inline std::vector<int> aimedTaps(int level, int count, const std::vector<int>& nines);
inline void takeRewards(Game& game, double seconds);
inline void catchBirdIfComing(Game& game, const DurvanScene& scene);

inline Ref<Scene62> archeryGround() {
  const auto& module = MC::instance().currentModule;
  return module ? std::dynamic_pointer_cast<Scene62>(module->crtScene) : nullptr;
}

// Until the lion's task line has closed and the ground answers taps.
inline void waitForGround(Game& game, const Scene62& scene) {
  ASSERT_TRUE(game.advanceUntil([&] { return scene.ready(); }, 30)) << "the archery ground never gets ready";
  game.waitForLion();
}

// Taps the bow and waits for its label to close and the game to open.
inline Ref<ArcherGame> openBow(Game& game, const Scene62& scene) {
  const Point bow = Scene62::gameArea.center();
  game.tap(bow.x, bow.y);
  EXPECT_TRUE(game.advanceUntil([&] { return scene.game() != nullptr; }, 4)) << "the bow opens nothing";
  return scene.game();
}

// Once the results are up, until their buttons take taps: the opening has ended.
inline void waitForResultButtons(Game& game) {
  const auto restart = game.find<ElasticButton>("archergame/restart");
  ASSERT_TRUE(restart) << "no results";
  ASSERT_TRUE(game.advanceUntil([&] { return restart->enable(); }, 3)) << "the results take no taps";
}

// Closes the game on screen by its close button, once it takes presses.
inline void closeArchery(Game& game, const Scene62& scene) {
  if (game.find("archergame/restart")) waitForResultButtons(game);
  if (const auto shown = scene.game()) closeGameWhenItCan(game, *shown);
  ASSERT_TRUE(game.advanceUntil([&] { return scene.game() == nullptr; }, 3)) << "the game stays";
}

// The archery ground played as a player would: the bird caught, the bow tapped, a ride at `level` with a 10
// on each of the first three targets, and the results closed, with every reward taken. The hard level
// brings a star as well as a record.
inline void playScene62(Game& game, int level = ArcherGame::HARD) {
  const auto scene = archeryGround();
  ASSERT_TRUE(scene) << "not on the archery ground";
  waitForGround(game, *scene);
  // A game left open is closed first, as a player who comes back to it would, and what it earns taken.
  if (scene->game()) {
    closeArchery(game, *scene);
    if (::testing::Test::HasFatalFailure()) return;
    takeRewards(game, 4);
  }
  catchBirdIfComing(game, *scene);
  if (::testing::Test::HasFatalFailure()) return;
  const auto archer = openBow(game, *scene);
  ASSERT_TRUE(archer);
  game.advanceSeconds(0.6);  // the level buttons take no press at once
  playRide(game, *archer, level, aimedTaps(level, 3, {}));
  if (::testing::Test::HasFatalFailure()) return;
  game.advanceSeconds(1);  // the results come in
  closeArchery(game, *scene);
  takeRewards(game, 4);
}

inline const bool groundPlays = [] {
  Game::scenePlays()["scene62"] = [](Game& game) { playScene62(game); };
  return true;
}();

}  // namespace app
