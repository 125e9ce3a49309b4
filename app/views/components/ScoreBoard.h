#pragma once

#include <array>
#include <vector>

#include "app/views/components/base/DurvanGame.h"
#include "engine/anim/Tween.h"

namespace engine {
class TextField;
}

namespace app {

// The board along the top of the timed scored games: its strip, the lives board and the score board, the time
// bar that shrinks from 470 points to nothing, three life icons that shake and grey as lives go, and the
// score. It takes no touches.
class ScoreBoard : public Sprite {
 public:
  static constexpr int lives = 3;
  static constexpr double barWidth = 470;

  // The pictures come from the game's stores; the score shows in a box `scoreWidth` wide.
  ScoreBoard(const DurvanGame& game, double scoreWidth);

  // The bar's share of its width for the ticks left of the play's.
  void showTime(int remaining, int full);
  void showScore(int score);
  // The icon of that life shakes, and greys 0.21 s later.
  void loseLife(int index);

  // The time bar, which shows its picture through a clip.
  const Ref<Sprite>& bar() const { return progress_; }

  // The alert's alpha with `remaining` ticks left: from nothing to 14/15 and back every `period` ticks.
  static double alertAlpha(int remaining, int period);

 protected:
  void onDispose() override;

 private:
  std::array<Ref<Image>, lives> icons_;
  Ref<Image> lost_;
  Ref<Sprite> progress_;
  Ref<TextField> score_;
  std::vector<Tween> calls_;
};

}  // namespace app
