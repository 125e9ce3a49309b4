#pragma once

#include "app/sound/SoundAssets.h"
#include "app/views/components/base/Container.h"
#include "app/views/components/base/DurvanGame.h"
#include "engine/assets/AssetStore.h"

namespace app {

// Hosts a scored game as its two hosts do: as its scene, over the scene's store, taking the game away on
// "gameOver" and building a new one on "gameRestart"; or as the game centre, over a store of the game's own
// that it loads anew for every game, with `fromCenter` set and the centre's sound list.
template <class G>
class ScoredGameHost : public Container {
 public:
  enum class Way { Scene, Centre };
  struct Places {
    const char* game;          // the game's name, which the host gives it
    const char* sceneFolder;   // the scene's store
    const char* centreFolder;  // the game centre's
    const char* sceneSounds;   // the sound list the scene's module registers
  };

  ScoredGameHost(Way way, Places places) : way(way), places_(places) {
    SoundAssets::addModuleSnd(way == Way::Scene ? places.sceneSounds : "gamescene");
  }

  // The game comes up once its store has loaded.
  void open() {
    if (way == Way::Scene && store) return build();
    store = make<AssetStore>();
    store->enqueue(way == Way::Scene ? places_.sceneFolder : places_.centreFolder);
    store->loadQueue({this, [this](double ratio) {
                        if (ratio == 1) build();
                      }});
  }

  const Way way;
  Ref<AssetStore> store;
  Ref<G> game;
  int built = 0, restarts = 0;
  // `isWin` of each game that was closed.
  std::vector<bool> closes;

 protected:
  // What a host does with each new game before it adds it.
  virtual void prepare(G& /*made*/) {}
  void onGameOver() {
    closes.push_back(game->isWin());
    this->removeChild(std::exchange(game, nullptr), true);
  }

 private:
  void build() {
    game = make<G>(store);
    game->setName(places_.game);
    if (way == Way::Centre) game->fromCenter = true;
    prepare(*game);
    game->addEventListener(DurvanGame::GAME_OVER, {this, &ScoredGameHost::onGameOver});
    game->addEventListener(DurvanGame::GAME_RESTART, {this, &ScoredGameHost::onRestart});
    this->addChild(game);
    ++built;
  }
  void onRestart() {
    ++restarts;
    this->removeChild(std::exchange(game, nullptr), true);
    open();
  }

  const Places places_;
};

}  // namespace app
