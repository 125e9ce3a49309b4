#pragma once

#include <vector>

#include "app/models/GameDataVO.h"
#include "app/views/global/books/userCenter/BaseScreen.h"
#include "engine/anim/Tween.h"

namespace app {

class ItemForGameList;
class W_Game;

// The user centre's game centre: a tile for each of the four scored games, and a window of the chosen game's
// best results, whose start button closes the books and replays the game over the scene. It has no pages.
class GameCenterScreen : public BaseScreen {
 public:
  static constexpr double slideSeconds = 0.3;

  const std::vector<Ref<ItemForGameList>>& tiles() const { return tiles_; }
  // None before the first tap on a tile.
  const Ref<W_Game>& window() const { return window_; }
  // From its first step in until its last step out.
  bool windowUp() const;

 protected:
  void initialize() override;
  void initPages() override;
  void onDispose() override;

 private:
  void onTile(const GameDataVO& data);
  void showWindow();
  void hideWindow();
  void onStartGame(int index);
  void onCloseWindow(W_Game& window);

  std::vector<GameDataVO> datas_;
  std::vector<Ref<ItemForGameList>> tiles_;
  Ref<W_Game> window_;
};

}  // namespace app
