/*
 * Lays out the score strip once, then changes single parts as time, score and lives are reported.
 * Children are added back to front, so the clipped bar lies over its background. A lost life
 * shakes at once and changes its picture through a delayed call, which the board keeps so that
 * disposal can cancel it.
 */
#include "app/views/components/ScoreBoard.h"

#include "app/models/FontVo.h"
#include "engine/display/TextField.h"

namespace app {
namespace {

constexpr double screenWidth = 1024;
constexpr Point barAt{246, 9};
constexpr double barLeft = 30, barHeight = 51;
constexpr Point lifeAt{24, 11};
constexpr double lifeGap = 54;
constexpr double lifeShake = 0.2, lifeShakeSeconds = 1, lifeLostAfter = 0.21;
constexpr int lifeShakes = 4;
constexpr Point scoreAt{885, 20};
constexpr double scoreHeight = 40;
constexpr std::uint32_t textColor = 0x561A1A;

}  // namespace

ScoreBoard::ScoreBoard(const DurvanGame& game, double scoreWidth) : lost_(game.getImage("lifeicon-lost")) {
  setTouchable(false);
  addChild(game.getImage("scorebg"));
  addChild(game.getImage("lifeboard"));
  if (const auto board = addChild(game.getImage("scoreboard"))) board->setX(screenWidth - board->width());
  if (const auto back = addChild(game.getImage("progressbg"))) back->setPosition(barAt.x, barAt.y);
  progress_ = addChild(make<Sprite>());
  progress_->setName("progress");
  progress_->setPosition(barAt.x, barAt.y);
  progress_->addChild(game.getImage("progress"));
  progress_->setClipRect(Rect{barLeft, 0, barWidth, barHeight});
  for (int i = 0; i < lives; ++i) {
    icons_[i] = addChild(game.getImage("lifeicon"));
    if (!icons_[i]) continue;
    icons_[i]->setName("life" + std::to_string(i));
    // Turned about its middle when it shakes.
    const double halfW = icons_[i]->width() / 2, halfH = icons_[i]->height() / 2;
    icons_[i]->setPivot(halfW, halfH);
    // Adding the half sizes makes up for the centred pivot, so the left edges stand at 24, 78 and
    // 132.
    icons_[i]->setPosition(lifeAt.x + lifeGap * i + halfW, lifeAt.y + halfH);
  }
  const TextFormat format{.font = FontVo::DURVAN_FONT, .size = 24, .color = textColor, .hAlign = HAlign::Left};
  score_ = addChild(make<TextField>(scoreWidth, scoreHeight, "0", format));
  score_->setName("score");
  score_->setPosition(scoreAt.x, scoreAt.y);
}

void ScoreBoard::showTime(int remaining, int full) {
  // The cast keeps the division from truncating to 0: 30 of 120 ticks give 0.25 × 470 = 117.5.
  // `full` must not be 0.
  progress_->setClipRect(Rect{barLeft, 0, remaining / static_cast<double>(full) * barWidth, barHeight});
}

void ScoreBoard::showScore(int score) { score_->setText(std::to_string(score)); }

void ScoreBoard::loseLife(int index) {
  if (index < 0 || index >= lives || !icons_[index]) return;
  const auto& icon = icons_[index];
  tween(icon, lifeShakeSeconds).shakeRotation(lifeShake, lifeShakes);
  // Finished calls are dropped here, so the list holds little more than what is still pending.
  std::erase_if(calls_, [](const Tween& call) { return !call.active(); });
  // The raw pointer stays valid because `icons_` holds the icon, and `onDispose` kills the call.
  calls_.push_back(delayedCall(lifeLostAfter, {this, [this, icon = icon.get()] {
                                 if (lost_) icon->setTexture(lost_->texture());
                               }}));
}

double ScoreBoard::alertAlpha(int remaining, int period) {
  // A triangle wave: with a period of 30, n = 0 gives 0, 14 and 15 both give 14/15, and 29 gives 0
  // again. The divisor is fixed, so another period peaks at another height.
  const int n = remaining % period;
  return (n < period / 2 ? n : period - 1 - n) / 15.0;
}

void ScoreBoard::onDispose() {
  for (Tween& call : calls_) call.kill();
  calls_.clear();
  Sprite::onDispose();
}

}  // namespace app
