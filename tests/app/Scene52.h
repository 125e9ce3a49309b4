#pragma once

#include "app/views/module5/Scene52.h"
#include "app/views/module5/scene52/OpearaGame2.h"
#include "app/views/module5/scene52/OperaGame.h"
#include "tests/app/FreeStagePlay.h"
#include "tests/app/Game.h"
#include "tests/app/OperaPlay.h"

namespace app {

// Defined in Game.h, OperaPlay.h and FreeStagePlay.h, which this header may be read before, from the end of Game.h.
inline void takeRewards(Game& game, double seconds);
inline void catchBirdIfComing(Game& game, const DurvanScene& scene);
inline bool pressable(const DisplayObject& button);
inline void playOperaGame(Game& game, OperaGame& opera, int level, int missEvery);
inline void playFreeStage(Game& game, OpearaGame2& stage);

inline Ref<Scene52> operaStage() {
  const auto& module = MC::instance().currentModule;
  return module ? std::dynamic_pointer_cast<Scene52>(module->crtScene) : nullptr;
}

// Until the emperor and the lion have spoken and the stage hosts a game.
inline void waitForStageGame(Game& game, const Scene52& scene) {
  ASSERT_TRUE(game.advanceUntil([&] { return scene.game() || scene.game2(); }, 30)) << "no game on the stage";
}

// Taps an elastic button of the stage once a finger can reach it, and waits for its late click.
inline void pressOnStage(Game& game, const std::string& path) {
  Ref<DisplayObject> button;
  ASSERT_TRUE(game.advanceUntil([&] { return (button = game.find(path)) && pressable(*button); }, 10))
      << path << " cannot be pressed";
  game.advanceSeconds(0.6);  // a button takes no press just after its last
  const Point at = centreOf(*button);
  game.tap(at.x, at.y);
  game.advanceSeconds(0.9);
}

// The stage as a player plays it, from wherever it stands: the mask game at `level` played to its result
// (all masks matched) and the next show taken, the rewards taken, the bird caught unless it has been or has
// gone, then the free stage played to its end, until the Next button shows.
inline void playOpera(Game& game, int level) {
  const auto scene = operaStage();
  ASSERT_TRUE(scene) << "not on the opera stage";
  waitForStageGame(game, *scene);
  if (::testing::Test::HasFatalFailure()) return;
  if (const auto opera = scene->game(); opera && !scene->game2()) {
    if (opera->startPage() || (opera->playPage() && !opera->gameOver)) playOperaGame(game, *opera, level, 0);
    if (::testing::Test::HasFatalFailure()) return;
    if (opera->stage() && scene->game() == opera) pressOnStage(game, "operagame/result/startShow");
    if (::testing::Test::HasFatalFailure()) return;
  }
  for (int steps = 0; !scene->game2(); ++steps) {
    ASSERT_LT(steps, 80) << "the free stage never comes";
    takeRewards(game, 0.25);
  }
  catchBirdIfComing(game, *scene);
  if (::testing::Test::HasFatalFailure()) return;
  playFreeStage(game, *scene->game2());
  if (::testing::Test::HasFatalFailure()) return;
  for (int steps = 0; !game.find("module5/next"); ++steps) {
    ASSERT_LT(steps, 40) << "the stage does not end";
    takeRewards(game, 0.25);
  }
}

inline const bool operaStagePlays = [] {
  Game::scenePlays()["scene52"] = [](Game& game) { playOpera(game, OperaGame::HARD); };
  return true;
}();

}  // namespace app
