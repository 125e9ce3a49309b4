#pragma once

#include "app/views/components/base/DurvanScene.h"

namespace engine {
class TouchEvent;
}

namespace app {

class MenuGame;

// The dining hall, where the emperor's table is laid. The lion sets the task of matching the dishes to their
// auspicious names; the table opens the menu-name game, whose outcome decides the rewards. Closing the game,
// won or not, ends the scene.
class Scene32 : public DurvanScene {
 public:
  // The tap areas, in the order they are tested.
  static constexpr Rect tableArea{400, 400, 200, 300};
  static constexpr Rect leftArea{148, 326, 205, 288};
  static constexpr Rect rightArea{718, 272, 185, 300};
  // A quarter of the area's width in from its left edge, 150 points below its top.
  static constexpr Point leftLineAt{148 + 205 / 4.0, 326 + 150};
  static constexpr Point rightLineAt{718 + 185 / 4.0, 272 + 150};
  static constexpr Point crawAt{480, 650};
  // Where a new game grows from.
  static constexpr Point gameFrom{280, 514};
  static constexpr double gameFromScale = 0.01;

  static const char* const taskLine;
  static const char* const leftLine;
  static const char* const rightLine;

  explicit Scene32(Ref<AssetStore> am = nullptr);

  // The open game, or none.
  const Ref<MenuGame>& game() const { return game_; }
  // From the opening of a game until its "gameOver".
  bool inGame() const { return inGame_; }

 protected:
  void init() override;
  void onDispose() override;

 private:
  void onTouch(TouchEvent& event);
  void openGame();
  Ref<MenuGame> buildGame();
  void closeGame();
  void onGameOver();
  void onGameRestart();

  Ref<MenuGame> game_;
  bool inGame_ = false;
};

}  // namespace app
