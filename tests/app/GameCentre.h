#pragma once

// The user centre's game centre, as a player reaches it: the avatar, the game tab, a tile, the window's start,
// the game replayed over the scene and closed.

#include "app/views/global/books/userCenter/UserCenter.h"
#include "app/views/global/books/userCenter/screen/GameCenterScreen.h"
#include "app/views/global/books/userCenter/screen/GameScene.h"
#include "app/views/global/books/userCenter/screen/ItemForGameList.h"
#include "app/views/global/books/userCenter/win/W_Game.h"
#include "app/views/module3/scene32/MenuGame.h"
#include "app/views/module3/scene33/DishGame.h"
#include "app/views/module5/scene52/OperaGame.h"
#include "app/views/module6/ArcherGame.h"
#include "tests/app/Archery.h"
#include "tests/app/Books.h"
#include "tests/app/Dishes.h"
#include "tests/app/Game.h"
#include "tests/app/MenuGame.h"
#include "tests/app/Opera.h"

namespace app {

// Defined in the headers above, which may read this one before them, from the end of Game.h.
inline void waitUntilIdle(Game& game, const BookFrame& frame);
inline void chooseTab(Game& game, int index);
inline void playRide(Game& game, ArcherGame& archer, int level, const std::vector<int>& taps);
inline std::vector<int> aimedTaps(int level, int count, const std::vector<int>& nines);
inline void playMenuGame(Game& game, MenuGame& menu, int level, bool wrongFirst);
inline void winEasyDishGame(Game& game, DishGame& dishes);
inline void playOperaGame(Game& game, OperaGame& opera, int level, int missEvery);

// The game centre shown by the open user centre; none otherwise.
inline Ref<GameCenterScreen> gameCentre(Game& game) {
  const auto book = game.find<UserCenter>("usercenter");
  return book ? std::dynamic_pointer_cast<GameCenterScreen>(book->activeScreen()) : nullptr;
}

// From wherever the player is: the user centre opened by the avatar unless it is open, and its game tab.
inline Ref<GameCenterScreen> openGameCentre(Game& game) {
  if (!game.find("usercenter")) {
    // Once the lion has spoken and its veil has gone.
    const bool free = waitForTopBar(game);
    EXPECT_TRUE(free) << "the top bar takes no taps";
    if (!free) return nullptr;
    game.tapBarButton("avatarButton");
    EXPECT_TRUE(game.waitForBook()) << "the avatar opens no user centre";
  }
  const auto book = game.find<UserCenter>("usercenter");
  if (!book) return nullptr;
  waitUntilIdle(game, *book);
  if (book->prevIndex != UserCenter::GAME_CENTER) chooseTab(game, UserCenter::GAME_CENTER);
  return gameCentre(game);
}

// Taps a tile's picture and waits until the window has slid in; with a locked tile nothing comes.
inline Ref<W_Game> tapTile(Game& game, int index) {
  const auto centre = gameCentre(game);
  EXPECT_TRUE(centre) << "no game centre";
  if (!centre) return nullptr;
  const Point at = centreOf(*centre->tiles().at(static_cast<std::size_t>(index))->card());
  game.tap(at.x, at.y);
  game.advanceSeconds(GameCenterScreen::slideSeconds + 0.1);
  return centre->windowUp() ? centre->window() : nullptr;
}

// The window's close, and its slide out waited for.
inline void closeGameWindow(Game& game) {
  const auto centre = gameCentre(game);
  ASSERT_TRUE(centre && centre->windowUp()) << "no window";
  game.tap("w_game/close");
  ASSERT_TRUE(game.advanceUntil([&] { return !centre->windowUp(); }, 1)) << "the window stays";
}

// The window's start: the books close, and the game scene comes up and loads its game.
inline Ref<GameScene> startCentreGame(Game& game) {
  game.tap("w_game/start");
  Ref<GameScene> scene;
  EXPECT_TRUE(game.advanceUntil([&] { return (scene = GameScene::current()) && scene->game(); }, 10))
      << "no game comes up";
  return scene;
}

// The game of the scene played to its result as a player would; a ride at the hard level for the archery
// game, which makes a record and two stars.
inline void playCentreGame(Game& game, GameScene& scene) {
  const auto played = scene.game();
  ASSERT_TRUE(played) << "no game";
  if (const auto archer = std::dynamic_pointer_cast<ArcherGame>(played)) {
    game.advanceSeconds(0.6);  // the level buttons take no press at once
    playRide(game, *archer, ArcherGame::HARD, aimedTaps(ArcherGame::HARD, 10, {}));
  } else if (const auto menu = std::dynamic_pointer_cast<MenuGame>(played)) {
    playMenuGame(game, *menu, MenuGame::EASY, false);
  } else if (const auto dishes = std::dynamic_pointer_cast<DishGame>(played)) {
    winEasyDishGame(game, *dishes);
  } else if (const auto opera = std::dynamic_pointer_cast<OperaGame>(played)) {
    playOperaGame(game, *opera, OperaGame::EASY, 0);
  }
}

// The running game's close tapped once it takes taps, and the scene waited for until it has gone.
inline void closeCentreGame(Game& game) {
  const auto scene = GameScene::current();
  ASSERT_TRUE(scene && scene->game()) << "no game to close";
  // The scene lets go of the game as it closes.
  const Ref<DurvanGame> played = scene->game();
  closeGameWhenItCan(game, *played);
  ASSERT_TRUE(game.advanceUntil([&] { return !scene->stage(); }, 3)) << "the game scene stays";
  game.advanceFrames(1);
}

// Game `index` replayed from the game centre, from wherever the player is: a game scene up is played on, a
// window up is started; the game is played to its result and closed.
inline void playGameCentre(Game& game, int index) {
  if (!GameScene::current()) {
    const auto centre = openGameCentre(game);
    ASSERT_TRUE(centre) << "no game centre";
    if (!centre->windowUp() || centre->window()->data().iconIndex != index) {
      if (centre->windowUp()) closeGameWindow(game);
      ASSERT_TRUE(tapTile(game, index)) << "tile " << index << " shows no window";
    }
    ASSERT_TRUE(startCentreGame(game));
  }
  const auto scene = GameScene::current();
  ASSERT_TRUE(game.advanceUntil([&] { return scene->game() != nullptr; }, GameScene::loadLimit)) << "no game";
  playCentreGame(game, *scene);
  if (::testing::Test::HasFatalFailure()) return;
  closeCentreGame(game);
}

}  // namespace app
