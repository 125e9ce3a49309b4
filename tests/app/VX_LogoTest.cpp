/*
 * Drives the logo view frame by frame on a test stage and checks it at known moments. The fixture
 * puts a fresh logo on the stage and counts its callback, so a test advances the shared driver,
 * then reads the dots, their layer and the counter. One test builds a single dot from queued
 * random numbers instead, because its turning points need exact values.
 */
#include "app/views/logo/Star.h"
#include "app/views/logo/VX_Logo.h"

#include <numbers>

#include "engine/classic/TimelineClip.h"
#include "engine/core/Random.h"
#include "tests/Support.h"

namespace app {
namespace {

struct Logo : ::testing::Test {
  Ref<VX_Logo> shown() {
    auto logo = driver.nativeStage().addChild(make<VX_Logo>(counting(calls)));
    return logo;
  }

  Driver driver;
  int calls = 0;
};

TEST_F(Logo, TurnsAndSpreadsItsDotsAndCallsBackOnceAfterItsTime) {
  const auto logo = shown();
  ASSERT_EQ(logo->stars().size(), 400u);
  ASSERT_EQ(logo->starLayer()->numChildren(), 400);
  EXPECT_EQ(logo->starLayer()->position(), (Point{512, 384}));
  const auto clip = driver.find<classic::TimelineClip>("logo/LogoVX");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->position(), (Point{512, 384}));
  EXPECT_DOUBLE_EQ(clip->scaleX(), 0.6);

  driver.advanceSeconds(1);  // 30 frames
  // Rotation is in radians. 4.5 degrees after 30 frames is 0.15 a frame, and a scale of 1.06 is
  // 0.002 a frame from 1, which gives about 1.19 after the 96 frames of 3.2 seconds.
  EXPECT_NEAR(logo->starLayer()->rotation() * 180 / std::numbers::pi, 4.5, 1e-9);
  EXPECT_NEAR(logo->starLayer()->scaleX(), 1.06, 1e-9);
  EXPECT_EQ(logo->starLayer()->scaleY(), logo->starLayer()->scaleX());
  EXPECT_TRUE(clip->isPlaying());
  EXPECT_EQ(calls, 0);

  ASSERT_TRUE(driver.advanceUntil([&] { return calls > 0; }, 5));
  EXPECT_NEAR(driver.seconds(), 3.2, 1.5 / 30);
  EXPECT_NEAR(logo->starLayer()->scaleX(), 1.19, 0.01);
  EXPECT_EQ(logo->alpha(), 0);
  EXPECT_FALSE(clip->isPlaying());
  EXPECT_EQ(clip->currentFrame(), clip->totalFrames());
  driver.advanceSeconds(2);
  EXPECT_EQ(calls, 1);
}

TEST_F(Logo, HalfTheDotsTwinkleBetweenTheirFloorAndFullAndNoneInTheLastStretch) {
  const auto logo = shown();
  int twinkling = 0;
  for (const auto& star : logo->stars()) {
    twinkling += star->twinkles();
    EXPECT_GE(star->x(), -512);
    EXPECT_LT(star->x(), 512);
    EXPECT_GE(star->y(), -384);
    EXPECT_LT(star->y(), 384);
    EXPECT_LT(star->brightness(), 0.2);
    EXPECT_GE(star->speedA(), 0.01);
    EXPECT_LT(star->speedA(), 0.03);
    EXPECT_GE(star->scaleX(), 0.1);
    EXPECT_LT(star->scaleX(), 0.2);
  }
  // With an even chance for each of 400 dots the standard deviation is 10, so 40 allows four of
  // them and a random run hardly ever misses.
  EXPECT_NEAR(twinkling, 200, 40);

  std::vector<double> before;
  for (const auto& star : logo->stars()) before.push_back(star->alpha());
  driver.advanceFrames(1);
  int moved = 0;
  for (std::size_t i = 0; i < before.size(); ++i) {
    const auto& star = logo->stars()[i];
    if (!star->twinkles()) {
      EXPECT_EQ(star->alpha(), before[i]);
      continue;
    }
    moved += star->alpha() != before[i];
  }
  EXPECT_EQ(moved, twinkling);

  ASSERT_TRUE(driver.advanceUntil([&] { return !logo->blinking(); }, 3));
  EXPECT_NEAR(driver.seconds(), 1.5, 1.5 / 30);
  before.clear();
  for (const auto& star : logo->stars()) before.push_back(star->alpha());
  // Blinking stops near 1.5 s and the logo ends near 3.2 s, so 1.6 s more stays within the last
  // stretch.
  driver.advanceSeconds(1.6);
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(logo->stars()[i]->alpha(), before[i]);
}

// A dot turns at full alpha and at its floor; at its floor it brightens by its own step.
TEST_F(Logo, ADotTurnsAtItsFloorAndAtFull) {
  // position x, y, alpha, floor, step, fading, scale, twinkles
  Random::current().queue({0.5, 0.5, 0.05, 0.5, 0.5, 0.2, 0.5, 0.2});
  // The queued draws map to ranges: floor 0.2 * 0.5 = 0.1, step 0.01 + 0.02 * 0.5 = 0.02.
  const auto star = make<Star>();
  ASSERT_TRUE(star->twinkles());
  EXPECT_TRUE(star->reverse());
  EXPECT_DOUBLE_EQ(star->brightness(), 0.1);
  EXPECT_DOUBLE_EQ(star->speedA(), 0.02);
  // Alpha 0.05 is already under the floor of 0.1, so this step turns the dot and brightens it at
  // once: 0.05 + 0.02 = 0.07.
  star->step();
  EXPECT_FALSE(star->reverse());
  EXPECT_DOUBLE_EQ(star->alpha(), 0.07);
  while (star->alpha() < 1) star->step();
  star->step();
  EXPECT_TRUE(star->reverse());
  // Steps of 0.02 from 0.07 go from 0.99 past 1, so 0.98 also shows that alpha is capped at 1.
  EXPECT_DOUBLE_EQ(star->alpha(), 0.98);
}

TEST_F(Logo, DisposingStopsItAndForgetsTheCallback) {
  const auto logo = shown();
  driver.advanceSeconds(1);
  const double turned = logo->starLayer()->rotation();
  logo->removeFromParent(true);
  EXPECT_EQ(logo->starLayer()->numChildren(), 0);
  driver.advanceSeconds(3);
  EXPECT_EQ(logo->starLayer()->rotation(), turned);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace app
