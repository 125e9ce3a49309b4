#pragma once

#include "app/sound/SoundAssets.h"
#include "app/views/module2/FindGame.h"
#include "engine/assets/AssetStore.h"
#include "tests/app/Game.h"

namespace app {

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

}  // namespace app
