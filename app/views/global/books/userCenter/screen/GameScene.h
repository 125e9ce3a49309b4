#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/views/components/base/DurvanScene.h"

namespace engine {
class AssetStore;
}

namespace app {

class DurvanGame;

// A scored game replayed from the game centre, over the scene and above every layer of the main container. It
// loads the game's folder into a store of its own under a modal spinner, hosts the game with `fromCenter`
// set, builds a new one in its place on "gameRestart" and goes on "gameOver". Its disposal is its own: the
// bars, the lion and the scene beneath stay as they are, but bubbles go back to where they went before it.
class GameScene : public DurvanScene {
 public:
  static constexpr int numGames = 4;
  // The folder of each game under "assets/games/game".
  static constexpr std::array<const char*, numGames> folders{"62", "22", "23", "42"};
  // A folder that has not loaded by then never will: the scene goes.
  static constexpr double loadLimit = 20;
  // After the books have closed: the next frame.
  static constexpr double openDelay = 0.002;

  explicit GameScene(int gameIndex);

  // Adds a game scene for that game on top of the main container once the books have closed.
  static void open(int gameIndex);
  // Takes away the game scene that is up or on its way, with its game and without `playedCallBack`: what
  // leaves the story for another module or another player does.
  static void takeAway();
  // The game scene up, if any.
  static Ref<GameScene> current();

  int gameIndex() const { return gameIndex_; }
  // The game running; none while the folder loads.
  const Ref<DurvanGame>& game() const { return game_; }
  // The games emptied by restarts, which stay until the scene goes.
  std::vector<Ref<DurvanGame>> emptied() const;
  bool loading() const { return loadingStore_ != nullptr; }
  const Ref<Image>& spinner() const { return spinner_; }

  // Called once, after the game is closed.
  Action playedCallBack;

 protected:
  void init() override;
  void onDispose() override;

 private:
  GameScene(int gameIndex, Weak<Sprite> promptParent);

  void onLoaded(double ratio);
  void giveUp();
  void buildGame();
  // Takes its children away and stops hearing it; it takes no touches and plays nothing more.
  void empty(DurvanGame& game);
  void onGameOver();
  void onGameRestart();
  void removeSpinner();

  const int gameIndex_;
  // Where bubbles went before this scene was made.
  const Weak<Sprite> promptParent_;
  Ref<AssetStore> loadingStore_;
  Ref<Image> spinner_;
  Ref<DurvanGame> game_;
  // The music before the first game, which each game brings back when it goes.
  std::optional<std::string> music_;
};

}  // namespace app
