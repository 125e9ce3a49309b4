/*
 * Draws a dot's place, size and brightness once at random, then lets each step move a twinkling
 * dot's alpha between its floor and 1.
 */
#include "app/views/logo/Star.h"

#include "app/EmbedAssets.h"
#include "engine/core/Random.h"

namespace app {
namespace {

double drawn(double from, double to) { return from + Random::current().next() * (to - from); }

}  // namespace

Star::Star() {
  if (const auto dot = addChild(imageOf(EmbedAssets::get("logoStar"))))
    dot->setPivot(dot->width() / 2, dot->height() / 2);
  setPosition(drawn(-512, 512), drawn(-384, 384));
  setAlpha(drawn(0, 1));
  brightness_ = drawn(0, 0.2);
  speedA_ = drawn(0.01, 0.03);
  reverse_ = Random::current().next() < 0.5;
  setScale(drawn(0.1, 0.2));
  twinkles_ = Random::current().next() < 0.5;
}

void Star::step() {
  if (!twinkles_) return;
  // A dot drawn below its floor, say at 0.05 with a floor of 0.15, is first sent upward.
  if (alpha() >= 1) {
    reverse_ = true;
  } else if (alpha() <= brightness_) {
    reverse_ = false;
  }
  setAlpha(alpha() + (reverse_ ? -speedA_ : speedA_));
}

}  // namespace app
