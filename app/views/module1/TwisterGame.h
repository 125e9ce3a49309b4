#pragma once

#include <array>
#include <optional>

#include "app/views/components/base/DurvanGame.h"
#include "app/views/module1/Block.h"
#include "engine/core/Geometry.h"
#include "engine/display/TouchEvent.h"

namespace engine {
class Canvas;
}

namespace app {

// The bedroom's plaque: nine character tiles in a 3 by 3 grid, scrambled by quarter turns of its four
// overlapping 2 by 2 squares, which the player turns back by twisting two fingers on one.
class TwisterGame : public DurvanGame {
 public:
  // The characters wanted on the cells, row by row.
  static constexpr std::array<const char*, 9> dataArr{"新", "日", "苟", "新", "日", "日", "新", "日", "又"};

  explicit TwisterGame(Ref<AssetStore> am = nullptr);

  // The tiles, sorted by cell.
  const std::vector<Ref<Block>>& blocks() const { return blockArr_; }
  // Square `area`'s rectangle in the game's coordinates.
  const Rect& twisterArea(int area) const { return twisterAreaArr_[area]; }

  // The grid's size, and of the squares that turn.
  const int size = 3;
  static constexpr int areaSize = 2;
  static constexpr int areaNum = 4;
  // Solved.
  bool isOver = false;

 protected:
  // Runs once: builds the tiles and starts the scramble 3 s on. Sends neither "pauseTimer" nor "hideNext".
  void init() override;

 private:
  void scramble();
  void grab(int area);
  // A quarter turn of the grabbed square; a player's locks input until the win test 0.6 s on.
  void turn(bool clockwise, bool byPlayer);
  void afterTurn();
  bool solved();
  void win();
  void flip();
  void onTouch(TouchEvent& event);
  void onHintClick();
  void setAnswerShow(bool shown);
  void onFrame();

  bool twisting_ = false;
  bool readyToGo_ = false;
  bool answerShow_ = false;
  bool isMoved_ = false;
  bool inited_ = false;
  bool closed_ = false;
  int step_ = 10;
  int count_ = 0;
  int startIndex_ = 0;
  std::array<unsigned, 4> indexArr_{};
  std::optional<Point> downPointA_, downPointB_;
  int fingerTurn_ = 0, fingerStep_ = 3;

  Ref<Canvas> outline_;
  Ref<Sprite> tileHolder_, hint_;
  Ref<Image> halo_, finger_;
  Ref<DisplayObject> hintBtn_;
  std::vector<Ref<Block>> blockArr_;
  std::array<Rect, 4> twisterAreaArr_{};
};

}  // namespace app
