#pragma once

#include <cstdlib>

#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/sound/SoundAssets.h"
#include "app/views/components/DurvanBird.h"
#include "app/views/module2/FindGame.h"
#include "app/views/module2/Scene21.h"
#include "engine/assets/AssetStore.h"
#include "tests/app/Game.h"

namespace app {

// Set LIBRARY_SCREENSHOTS to a folder to keep the pictures.
inline void keepLibraryShot(Game& game, const char* name) {
  if (const char* folder = std::getenv("LIBRARY_SCREENSHOTS"))
    game.screenshot(std::filesystem::path(folder) / name);
}

// The find game as the library shows it: on top of a host, drawn from the library's store.
struct Library {
  explicit Library(Game& game) : game(game) {
    SoundAssets::addModuleSnd("module2");
    store->enqueue("assets/module2/scene21");
    store->loadQueue({});
    EXPECT_TRUE(game.advanceUntil([&] { return store->hasTexture("find-bg"); }, 5)) << "no pictures";
    host = game.host();
  }

  Ref<FindGame> openFindGame() {
    const auto findGame = host->addChild(make<FindGame>(store));
    findGame->setName("findGame");
    return findGame;
  }

  Game& game;
  Ref<AssetStore> store = make<AssetStore>();
  Ref<Container> host;
};

// Taps the drum, the flute and the small cricket, as a player who knows where they are, and waits for the
// win.
inline void winFindGame(Game& game, FindGame& findGame) {
  game.tap(FindGame::rattleDrumStart.center().x, FindGame::rattleDrumStart.center().y);
  game.tap(FindGame::fluteStart.center().x, FindGame::fluteStart.center().y);
  game.tap(831, 510);
  ASSERT_TRUE(game.advanceUntil([&] { return findGame.isWin(); }, 10)) << "the find game is not won";
}

// ---- the library scene

inline Ref<Scene21> libraryScene() {
  const auto& module = MC::instance().currentModule;
  return module ? std::dynamic_pointer_cast<Scene21>(module->crtScene) : nullptr;
}

// Until the lion's task line has closed and the scene takes touches.
inline void waitForTask(Game& game, Scene21& scene) {
  ASSERT_TRUE(game.advanceUntil([&] { return scene.ready(); }, 30)) << "the library never gets ready";
  game.waitForLion();
}

// A pull on the left shelf's picture, between its books, from `from` by `by` points in steps of 20.
inline void pullShelves(Game& game, double by, Point from = {100, 400}) {
  std::vector<Point> path{from};
  const int steps = static_cast<int>(std::ceil(std::abs(by) / 20));
  for (int i = 1; i <= steps; ++i) path.push_back({from.x + by * i / steps, from.y});
  game.drag(path);
}

// Closes the big book that is open, once it has grown.
inline void closeBigBook(Game& game, Scene21& scene) {
  game.advanceSeconds(1.1);
  game.tap(800, 200);
  ASSERT_TRUE(game.advanceUntil([&] { return !scene.bigBook(); }, 3)) << "the big book stays";
}

// Taps a book, and when its big book is open, its close button, until the pop-up has gone. A book bubble
// over the book takes the first tap.
inline void readBook(Game& game, Scene21& scene, int shelf, int slot) {
  for (int attempt = 0; attempt < 3 && !scene.bigBook(); ++attempt) {
    const Point at = centreOf(*scene.book(shelf, slot));
    game.tap(at.x, at.y);
    if (!scene.bigBook()) game.advanceSeconds(0.6);
  }
  ASSERT_TRUE(scene.bigBook()) << "no big book";
  closeBigBook(game, scene);
}

// Waits for bird 4 and catches it, then closes its card.
inline void catchLibraryBird(Game& game) {
  Ref<DurvanBird> bird;
  ASSERT_TRUE(game.advanceUntil([&] { return (bird = game.find<DurvanBird>("scene21/bird")) != nullptr; }, 15))
      << "no bird";
  game.advanceFrames(20);
  const Point at = centreOf(*bird->bird);
  game.tap(at.x, at.y);
  game.advanceSeconds(1);
  game.tap(950, 140);
  ASSERT_TRUE(game.advanceUntil([&] { return bird->disposed(); }, 3)) << "the bird's card stays";
  game.advanceSeconds(0.5);
}

// The library played as a player would: the bird caught, the find game won, the shelves pulled, both of the
// emperor's books read, to the end of the scene.
inline void playLibrary(Game& game) {
  const auto scene = libraryScene();
  ASSERT_TRUE(scene) << "not in the library";
  waitForTask(game, *scene);
  // What is open is played on first, as a player who comes back to it would.
  if (scene->bigBook()) closeBigBook(game, *scene);
  if (!scene->findGame()) catchBirdIfComing(game, *scene);
  if (::testing::Test::HasFatalFailure()) return;

  if (!scene->findGame()) game.tap(90, 700);
  ASSERT_TRUE(scene->findGame()) << "the can opens nothing";
  const auto found = scene->findGame();
  winFindGame(game, *found);
  closeGameWhenItCan(game, *found);
  ASSERT_TRUE(game.advanceUntil([&] { return !scene->findGame(); }, 3)) << "the find game stays";
  settleRewards(game);
  catchBirdIfComing(game, *scene);
  if (::testing::Test::HasFatalFailure()) return;

  // From the same point of the shelf's picture, between its books, wherever the shelf stands.
  if (scene->leftShelf()->x() < 0) pullShelves(game, 320, {scene->leftShelf()->x() + 400, 400});
  ASSERT_TRUE(scene->shelfOpen()) << "the shelves stay shut";
  readBook(game, *scene, 0, 0);
  readBook(game, *scene, 1, 6);
  if (::testing::Test::HasFatalFailure()) return;
  game.advanceSeconds(0.6);
  ASSERT_TRUE(scene->book1Found() && scene->book2Found()) << "the books are not on the desk";
  settleRewards(game);
}

inline const bool libraryPlays = [] {
  Game::scenePlays()["scene21"] = playLibrary;
  return true;
}();

}  // namespace app
