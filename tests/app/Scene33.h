#pragma once

#include "app/views/module3/Scene33.h"
#include "app/views/module3/scene33/DishGame.h"
#include "tests/app/Dishes.h"
#include "tests/app/Game.h"

namespace app {

// Defined in Dishes.h and Game.h, which this header may be read before, from the end of Game.h.
inline void winDishGame(Game& game, DishGame& dishes, int level);
inline void takeRewards(Game& game, double seconds);
inline void tapWaitingReward(Game& game);
inline void catchBirdIfComing(Game& game, const DurvanScene& scene);
inline void closeGameWhenItCan(Game& game, DurvanGame& shown);
inline bool pressable(const DisplayObject& button);

inline Ref<Scene33> breakfastTable() {
  const auto& module = MC::instance().currentModule;
  return module ? std::dynamic_pointer_cast<Scene33>(module->crtScene) : nullptr;
}

// Taps a thing of the scene in its middle.
inline void tapOn(Game& game, const DisplayObject& thing) {
  const Point at = centreOf(thing);
  game.tap(at.x, at.y);
}

// Until the pin task has gone and the pin answers, or it has been tapped already.
inline void waitForPin(Game& game, const Scene33& scene) {
  ASSERT_TRUE(game.advanceUntil([&] { return scene.pinWaiting() || scene.pinTapped(); }, 30))
      << "the pin task never ends";
}

// Taps the pin and waits for the dish game.
inline Ref<DishGame> openPin(Game& game, const Scene33& scene) {
  tapOn(game, *scene.pin());
  EXPECT_TRUE(game.advanceUntil([&] { return scene.game() != nullptr; }, 2)) << "the pin opens nothing";
  return scene.game();
}

// Until the reward buttons take presses, taking the card and the achievement that may come first.
inline void waitForChoices(Game& game, const Scene33& scene) {
  const auto ready = [&] {
    tapWaitingReward(game);
    const auto& button = scene.choices().back();
    return scene.choice() >= 0 || (button && pressable(*button) && button->alpha() == 1);
  };
  ASSERT_TRUE(game.advanceUntil(ready, 40)) << "no reward buttons";
}

// Until the meal cards take taps, after the table change and the lion's card line.
inline void waitForCards(Game& game, const Scene33& scene) {
  for (int steps = 0; !scene.cardsEnabled(); ++steps) {
    ASSERT_LT(steps, 160) << "the meal cards never come";
    takeRewards(game, 0.25);
  }
}

// Opens meal card `card` (0 to 3), waits for it to arrive and taps it away.
inline void readCard(Game& game, const Scene33& scene, int card) {
  if (!scene.largeCard()) {
    const auto& small = scene.cardHolder()->getChildAt(card);
    tapOn(game, *small);
  }
  ASSERT_TRUE(scene.largeCard()) << "the card opens nothing";
  const auto large = scene.largeCard();
  game.advanceSeconds(0.6);  // it grows to its place
  tapOn(game, *large);
  EXPECT_TRUE(game.advanceUntil([&] { return !large->parent(); }, 2)) << "the large card stays";
}

// The breakfast table as a player plays it, from wherever it stands: the dialogue waited out, the bird caught
// unless it has been or has gone, the pin tapped and the dish game won at `level` and closed (a game left open
// is played on from where it is, or closed), every reward taken, the reward button `choice` (0 to 3) clicked
// and a meal card read, until the Next button shows.
inline void playBreakfastTable(Game& game, int choice = Scene33::commonerChoice, int level = DishGame::EASY) {
  const auto scene = breakfastTable();
  ASSERT_TRUE(scene) << "not at the breakfast table";
  if (!scene->pinTapped()) {
    waitForPin(game, *scene);
    if (::testing::Test::HasFatalFailure()) return;
    catchBirdIfComing(game, *scene);
    if (::testing::Test::HasFatalFailure()) return;
    if (!scene->pinTapped()) openPin(game, *scene);
  }
  if (const auto dishes = scene->game()) {
    // A game still on its start page is played; one further on is closed when it lets itself be.
    if (game.find("dishgame/startPage/start")) winDishGame(game, *dishes, level);
    if (::testing::Test::HasFatalFailure()) return;
    // A game left on its page of how to play begins at a tap, and its clock ends it.
    if (game.find("dishgame/intro")) game.tap(512, 700);
    closeGameWhenItCan(game, *dishes);
    ASSERT_TRUE(game.advanceUntil([&] { return scene->game() == nullptr; }, 3)) << "the dish game stays";
  }
  if (scene->choice() < 0) {
    waitForChoices(game, *scene);
    if (::testing::Test::HasFatalFailure()) return;
    if (scene->choice() < 0) {
      tapOn(game, *scene->choices().at(static_cast<std::size_t>(choice)));
      game.advanceSeconds(0.9);  // its click comes when it has sprung back
    }
  }
  waitForCards(game, *scene);
  if (::testing::Test::HasFatalFailure()) return;
  readCard(game, *scene, 0);
  if (::testing::Test::HasFatalFailure()) return;
  for (int steps = 0; !game.find("module3/next"); ++steps) {
    ASSERT_LT(steps, 40) << "the breakfast table does not end";
    takeRewards(game, 0.25);
  }
}

inline const bool breakfastTablePlays = [] {
  Game::scenePlays()["scene33"] = [](Game& game) { playBreakfastTable(game); };
  return true;
}();

}  // namespace app
