#pragma once

#include <string>

#include "app/sound/SoundAssets.h"
#include "app/views/module5/scene52/OpearaGame2.h"
#include "engine/assets/AssetStore.h"
#include "tests/app/Game.h"
#include "tests/app/Opera.h"

namespace app {

// Hosts the free stage as the opera stage does, over the scene's store, with the recording curtains as its
// handler (or none): it keeps the stage on "gameOver" and only counts it.
class FreeStageHost : public Container {
 public:
  explicit FreeStageHost(int level, bool handler = true)
      : level(level), handler(handler), stage(make<RecordingStage>(RecordingStage::Timing::Stage)) {
    setName("freeStageHost");
    SoundAssets::addModuleSnd("module5");
  }

  // The stage comes up once the store has loaded; again, a new one in place of the last (a new visit).
  void open() {
    if (game) removeChild(std::exchange(game, nullptr), true);
    if (store) return build();
    store = make<AssetStore>();
    store->enqueue("assets/module5/scene52");
    store->loadQueue({this, [this](double ratio) {
                        if (ratio == 1) build();
                      }});
  }

  const int level;
  const bool handler;
  const Ref<RecordingStage> stage;
  Ref<AssetStore> store;
  Ref<OpearaGame2> game;
  int gameOvers = 0;

 protected:
  void onDispose() override {
    stage->dispose();
    Container::onDispose();
  }

 private:
  void build() {
    game = make<OpearaGame2>(level, store);
    if (handler) game->onOperaSwitch = stage->handler();
    game->addEventListener(DurvanGame::GAME_OVER, {this, [this] { ++gameOvers; }});
    addChild(game);
  }
};

inline Ref<FreeStageHost> openFreeStage(Game& game, int level, bool handler = true) {
  const auto host = game.host()->addChild(make<FreeStageHost>(level, handler));
  host->open();
  EXPECT_TRUE(game.advanceUntil([&] { return host->game != nullptr; }, 5)) << "no free stage";
  return host;
}

}  // namespace app

// The player's hands on it.
#include "tests/app/FreeStagePlay.h"
