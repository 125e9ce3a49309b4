#pragma once

#include "app/views/module3/Scene32.h"
#include "app/views/module3/scene32/MenuGame.h"
#include "tests/app/Game.h"
#include "tests/app/MenuGame.h"

namespace app {

// Defined in Game.h and MenuGame.h, which may read this header before them.
inline void takeRewards(Game& game, double seconds);
inline void catchBirdIfComing(Game& game, const DurvanScene& scene);
inline void closeGameWhenItCan(Game& game, DurvanGame& shown);
inline void playMenuGame(Game& game, MenuGame& menu, int level, bool wrongFirst);
inline void dragBlock(Game& game, MenuGame& menu, int block, int bar);
inline void finishMenuGame(Game& game, MenuGame& menu);

inline Ref<Scene32> diningHall() {
  const auto& module = MC::instance().currentModule;
  return module ? std::dynamic_pointer_cast<Scene32>(module->crtScene) : nullptr;
}

// Until the lion's task line has gone: the bird is set then.
inline void waitForDiningHall(Game& game, const Scene32& scene) {
  ASSERT_TRUE(game.advanceUntil([&] { return scene.birdIndex() == 7 || scene.game(); }, 30))
      << "the task line never ends";
  game.waitForLion();
}

// Taps the table and waits until the game has zoomed in.
inline Ref<MenuGame> openDiningGame(Game& game, const Scene32& scene) {
  const Point table = Scene32::tableArea.center();
  game.tap(table.x, table.y);
  EXPECT_TRUE(game.advanceUntil([&] { return scene.game() != nullptr; }, 2)) << "the table opens nothing";
  game.advanceSeconds(0.6);
  return scene.game();
}

// Plays the open game to its result from wherever it stands: its level chosen on the start page, or the dishes
// left dragged to their bars.
inline void finishDiningGame(Game& game, MenuGame& menu, int level) {
  if (menu.resultLayer()) return finishMenuGame(game, menu);
  if (!menu.playLayer()) return playMenuGame(game, menu, level, false);
  ASSERT_TRUE(game.advanceUntil([&] { return menu.gameTimer() && menu.gameTimer()->running(); }, 6))
      << "the board does not come";
  for (int k = 0; k < menu.dishCount(); ++k) {
    ASSERT_TRUE(game.advanceUntil([&] { return menu.draggingBlock < 0; }, 5)) << "a dish stays lifted";
    if (!menu.blockArr[static_cast<std::size_t>(k)].matched) dragBlock(game, menu, k, k);
    if (::testing::Test::HasFatalFailure()) return;
  }
  finishMenuGame(game, menu);
}

// The dining hall played as a player would, from wherever it stands: the bird caught, the table tapped, the
// menu-name game won at `level` and closed, and every reward taken until the module's Next shows.
inline void playDiningHall(Game& game, int level) {
  const auto scene = diningHall();
  ASSERT_TRUE(scene) << "not in the dining hall";
  waitForDiningHall(game, *scene);
  if (::testing::Test::HasFatalFailure()) return;
  Ref<MenuGame> menu = scene->game();
  if (!menu) {
    catchBirdIfComing(game, *scene);
    if (::testing::Test::HasFatalFailure()) return;
    menu = openDiningGame(game, *scene);
  }
  ASSERT_TRUE(menu);
  finishDiningGame(game, *menu, level);
  if (::testing::Test::HasFatalFailure()) return;
  closeGameWhenItCan(game, *menu);
  ASSERT_TRUE(game.advanceUntil(
      [&] {
        tapWaitingReward(game);
        return game.find("module3/next") != nullptr;
      },
      20))
      << "the dining hall does not end";
  takeRewards(game, 1);
}

inline const bool diningHallPlays = [] {
  Game::scenePlays()["scene32"] = [](Game& game) { playDiningHall(game, MenuGame::HARD); };
  return true;
}();

}  // namespace app
