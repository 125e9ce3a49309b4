#pragma once

#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/views/module4/Scene42.h"
#include "tests/app/Board.h"
#include "tests/app/Game.h"

namespace app {

inline Ref<Scene42> memorialScene() {
  const auto& module = MC::instance().currentModule;
  return module ? std::dynamic_pointer_cast<Scene42>(module->crtScene) : nullptr;
}

// How long a player spends on each board before closing it.
constexpr double memorialWriting = 3;

// On the board that is up: two strokes, a while longer looking at them, and the close.
inline void writeAndClose(Game& game, double writing) {
  waitForBoard(game);
  if (::testing::Test::HasFatalFailure()) return;
  write(game);
  if (::testing::Test::HasFatalFailure()) return;
  game.advanceSeconds(writing);
  closeBoard(game);
}

// Taps the memorial that waits for a touch, once it does, and writes on the board it opens for so long.
inline void reviewMemorial(Game& game, const Scene42& scene, double writing) {
  ASSERT_TRUE(game.advanceUntil([&] { return scene.waiting() != nullptr; }, 20)) << "no memorial waits";
  const Point at = centreOf(*scene.waiting());
  game.tap(at.x, at.y);
  writeAndClose(game, writing);
}

// The memorials as a player plays them, from wherever they stand: the bird caught before the first board,
// each board written on and closed, every reward taken, the question answered, until the Next button shows.
inline void playMemorial(Game& game, bool yes, double writing = memorialWriting) {
  const auto scene = memorialScene();
  ASSERT_TRUE(scene) << "not at the memorials";
  const auto question = [&] { return game.find("continueWindow/yesBtn") != nullptr; };
  const auto next = [&] { return game.find("module4/next") != nullptr; };
  ASSERT_TRUE(game.advanceUntil([&] { return scene->waiting() || openBoard() || question() || next(); }, 20))
      << "the stack never comes";
  for (int steps = 0; !next(); ++steps) {
    ASSERT_LT(steps, 120) << "the scene does not end";
    if (openBoard()) {
      writeAndClose(game, writing);
    } else if (scene->waiting()) {
      if (scene->boardCount() == 0) catchBirdIfComing(game, *scene);
      if (::testing::Test::HasFatalFailure()) return;
      reviewMemorial(game, *scene, writing);
    } else if (question()) {
      game.advanceSeconds(0.2);
      game.click(yes ? "continueWindow/yesBtn" : "continueWindow/noBtn");
      game.advanceSeconds(0.3);
    } else {
      takeRewards(game, 0.25);
    }
    if (::testing::Test::HasFatalFailure()) return;
  }
}

inline const bool memorialPlays = [] {
  Game::scenePlays()["scene42"] = [](Game& game) { playMemorial(game, true); };
  return true;
}();

}  // namespace app
