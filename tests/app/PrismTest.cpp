/*
 * Tests the triangular prism puzzle at two levels: the pure beam-angle function against a table,
 * and the whole puzzle opened inside a running game. The game tests share a fixture that starts
 * the game, opens the prism in a study and reads its parts by path. They press, hold and drag
 * fingers, step the game's clock, then check beam angles, fades, the light level of each dragon
 * and the count of lit ones. Timing matters throughout: a dragon gains light only while the beam
 * rests on it, and the closing sequence is measured from the moment the wall is asked for.
 */
#include <cstdlib>

#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/views/components/ElasticButton.h"
#include "tests/app/Study.h"

namespace app {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double degree = pi / 180;

// Set STUDY_SCREENSHOTS to a folder to keep the pictures.
void keep(Game& game, const char* name) {
  if (const char* folder = std::getenv("STUDY_SCREENSHOTS"))
    game.screenshot(std::filesystem::path(folder) / name);
}

// Brings an angle into the half-open range from -pi, excluded, to pi, included. std::remainder can
// return either end, so -pi is moved to pi and a half turn has one form only. For example, 270
// degrees becomes -90, and both -180 and 540 become 180.
double wrapped(double angle) {
  angle = std::remainder(angle, 2 * pi);
  return angle <= -pi ? angle + 2 * pi : angle;
}

// The first column is the source angle less the prism's turn, the second the outgoing angle less
// that same turn. With the row 45, 255 and a turn of 30 degrees, the source stands at 75 and the
// beam must leave at 285, which wraps to -75.
TEST(PrismOptics, EachRowOfTheTableAtNoTurnAndAtThirtyDegreesWithTheJumpsBetweenFaces) {
  struct Row {
    double rho, outMinusPhi;  // degrees
  };
  // A millionth of a degree picks one side of a jump, yet in radians it is far below the 1e-5
  // tolerance, so the second column can hold round numbers.
  constexpr double e = 1e-6;
  const std::vector<Row> rows{{0, 180},       {15, 165},  {30 - e, 150},    // folds back from the face at 150
                              {30 + e, 270},  {45, 255},  {60 - e, 240},    // the face at 270, folding back
                              {60, 240},      {90, 270},  {120 - e, 300},   // straight on
                              {120, 300},     {135, 285}, {150 - e, 270},   // folding back
                              {150 + e, 30},  {165, 15},  {180 - e, 0},     // the face at 30
                              {180, 0},       {210, 30},  {240 - e, 60},    // straight on
                              {240, 60},      {255, 45},  {270 - e, 30},    // folding back
                              {270 + e, 150}, {285, 135}, {300 - e, 120},   // the face at 150
                              {300, 120},     {330, 150}, {360 - e, 180}};  // straight on
  for (const double phi : {0.0, 30 * degree}) {
    for (const Row& row : rows) {
      const double expected = wrapped(row.outMinusPhi * degree + phi);
      // The source angle as any turn of it: the optics only see it against the prism.
      for (const double turns : {-1.0, 0.0, 1.0}) {
        const double theta = row.rho * degree + phi + turns * 2 * pi;
        // The difference is wrapped again, so that two results a full turn apart, or on either
        // side of the half turn, count as equal.
        EXPECT_NEAR(wrapped(TriangularPrism::applyAngle2(theta, phi) - expected), 0, 1e-5)
            << "rho " << row.rho << ", phi " << phi / degree << ", turns " << turns;
      }
    }
  }
}

// Members are destroyed in reverse order, so the prism and the study go before the game they live
// in.
struct PrismGame : ::testing::Test {
  PrismGame() {
    game.start();
    // The study is optional so that it can be built here, once the game has started, and not with
    // the members.
    study.emplace(game);
    prism = study->scene->open<TriangularPrism>();
    game.advanceFrames();
  }

  Ref<DisplayObject> part(const std::string& name) {
    const auto found = game.find("studyhost/triangularprism/" + name);
    EXPECT_TRUE(found) << name;
    return found;
  }
  double alphaOf(const std::string& name) { return part(name)->alpha(); }
  // Dragons are numbered from 0 but their parts are named from 1, so dragon 3 is read from
  // "glow4". This is the alpha of the picture inside the group; the group has an alpha of its own,
  // which alphaOf reads.
  double glowOf(int d) {
    return std::static_pointer_cast<Sprite>(part("glow" + std::to_string(d + 1)))->getChildAt(0)->alpha();
  }
  int played(const std::string& name) {
    int count = 0;
    for (const auto& entry : game.sounds().played()) count += entry.name == name;
    return count;
  }

  Game game{studySave()};
  std::optional<Study> study;
  Ref<TriangularPrism> prism;
};

TEST_F(PrismGame, TheEndsOfARangeLightNothingAndTheFirstRangeInTableOrderWins) {
  for (int d = 0; d < TriangularPrism::DRAGONS; ++d) {
    const auto [from, to] = prism->angleArr[d];
    EXPECT_EQ(prism->areaIndexOf(from), -1) << d;
    EXPECT_EQ(prism->areaIndexOf(to), -1) << d;
    // nextafter gives the closest double inside the range, which shows that only the end value
    // itself is excluded.
    EXPECT_EQ(prism->areaIndexOf(std::nextafter(from, to)), d);
    EXPECT_EQ(prism->areaIndexOf(std::nextafter(to, from)), d);
  }
  EXPECT_EQ(prism->areaIndexOf(0), -1) << "between dragons 2 and 3";
  EXPECT_EQ(prism->areaIndexOf(pi), -1) << "between dragons 6 and 7";
  // Widened over the range of dragon 2, dragon 1 comes first.
  prism->angleArr[1].second = -0.04;
  EXPECT_EQ(prism->areaIndexOf(-0.2), 1);
  // With its end pulled back to -0.61, dragon 1's range no longer reaches -0.2, and the lookup
  // goes on to dragon 2.
  prism->angleArr[1].second = -0.61;
  EXPECT_EQ(prism->areaIndexOf(-0.2), 2);
}

TEST_F(PrismGame, AFingerStraightBelowTheUnturnedPrismSendsTheBeamUpOntoDragonZero) {
  const Point below{512, 684};
  game.press(below);
  game.advanceFrames();
  // Angles grow clockwise because y points down the screen, so a finger below the centre is at +90
  // degrees. The table sends 90 to 270, which is the -90 expected of the outgoing beam.
  EXPECT_NEAR(prism->crtRotation(), pi / 2, 1e-9);
  EXPECT_NEAR(part("lightInput")->rotation(), -pi / 2, 1e-9) << "from the finger into the centre";
  EXPECT_NEAR(part("lightOut")->rotation(), -pi / 2, 1e-9);
  game.advanceSeconds(0.5);
  EXPECT_DOUBLE_EQ(alphaOf("lightInput"), 1);
  EXPECT_LT(alphaOf("lightOut"), 1) << "the outgoing beam takes 1 s";
  ASSERT_TRUE(game.advanceUntil([&] { return prism->count() == 1; }, 3));
  EXPECT_EQ(prism->crtAreaIndex(), 0);
  EXPECT_GE(prism->litLevel(0), 0.41);
  game.release(below);
}

TEST_F(PrismGame, AHeldBeamLightsAFreshDragonOnItsFiftySeventhFrameOnceAndGrowsItToFull) {
  // Dragon 3's range is 9.2 to 28.6 degrees: straight through the face that looks at 30.
  const Point finger = *sourceFor(18.9 * degree, 0);
  // One snapshot per frame, so that the growth can be checked frame by frame after the run.
  struct Seen {
    double at;
    int area, areaCount, count;
    double level, glowGroup, glow;
  };
  std::vector<Seen> frames;
  game.setAfterFrame([&] {
    frames.push_back({game.seconds(), prism->crtAreaIndex(), prism->areaCount(), prism->count(),
                      prism->litLevel(3), alphaOf("glow4"), glowOf(3)});
  });
  game.press(finger);
  const double pressedAt = game.seconds();
  game.advanceSeconds(5.5);
  // The callback holds a reference to the local list, while the game outlives this test body, so
  // it is removed here.
  game.setAfterFrame({});

  const auto first = std::ranges::find_if(frames, [](const Seen& seen) { return seen.area == 3; });
  ASSERT_NE(first, frames.end()) << "the beam never rests on dragon 3";
  EXPECT_NEAR(first->at - pressedAt, 1, 0.05) << "the outgoing beam's fade comes first";
  // The loop and the later checks index up to 119 frames past the first, so the recording must
  // reach that far.
  ASSERT_GE(frames.end() - first, 120);
  for (int k = 0; k < 120; ++k) {
    const Seen& seen = first[k];
    EXPECT_EQ(seen.area, 3) << k;
    EXPECT_EQ(seen.areaCount, k);
    // The first 16 frames on a dragon add nothing, then each adds 0.01: k = 15 gives 0, k = 16
    // gives 0.01, k = 56 gives 0.41, where the count rises, and k = 115 reaches 1.
    EXPECT_NEAR(seen.level, std::clamp(k - 15, 0, 100) / 100.0, 1e-12) << "frame " << k + 1;
    EXPECT_EQ(seen.count, k >= 56 ? 1 : 0) << "frame " << k + 1;
    if (k < 56) {
      EXPECT_EQ(seen.glow, 0) << "an unlit dragon does not glow, frame " << k + 1;
    }
  }
  EXPECT_NEAR(first[56].level, 0.41, 1e-12) << "lit on its 41st step";
  EXPECT_DOUBLE_EQ(first[15].glowGroup, 1) << "the glow group follows the beam in 0.5 s";
  EXPECT_DOUBLE_EQ(first[56 + 15].glow, 1) << "the glow picture comes in 0.5 s";
  EXPECT_EQ(played("dragonlighton"), 1);
  EXPECT_DOUBLE_EQ(prism->litLevel(3), 1);
  EXPECT_DOUBLE_EQ(alphaOf("part4"), 1);
  keep(game, "prism-lit-dragon.png");
  game.release(finger);
}

TEST_F(PrismGame, LiftingFadesTheLightAndTheNextTouchWaitsTheFadeAndSixteenFramesAgain) {
  const Point finger = *sourceFor(18.9 * degree, 0);
  game.press(finger);
  ASSERT_TRUE(game.advanceUntil([&] { return prism->litLevel(3) >= 0.2; }, 3));
  game.release(finger);
  // No frame has run since the release: the area is dropped at once, while the fades take their
  // time.
  EXPECT_EQ(prism->crtAreaIndex(), -1);
  game.advanceSeconds(0.5);
  EXPECT_DOUBLE_EQ(alphaOf("glow4"), 0);
  EXPECT_DOUBLE_EQ(alphaOf("lightOut"), 0);
  EXPECT_GT(alphaOf("lightInput"), 0) << "the incoming beam fades for 1 s";
  game.advanceSeconds(0.5);
  EXPECT_DOUBLE_EQ(alphaOf("lightInput"), 0);
  EXPECT_DOUBLE_EQ(prism->litLevel(3), 0.2) << "a dragon keeps what it has";

  // A touch lifted before the beam is full grows nothing.
  game.press(finger);
  game.advanceSeconds(0.9);
  game.release(finger);
  game.advanceSeconds(1);
  EXPECT_DOUBLE_EQ(prism->litLevel(3), 0.2);

  int framesToGrow = 0;
  game.press(finger);
  // The cap of 90 frames ends the loop should the level never move.
  while (prism->litLevel(3) == 0.2 && framesToGrow < 90) {
    game.advanceFrames();
    ++framesToGrow;
  }
  EXPECT_NEAR(framesToGrow, 31 + 16, 1) << "the 1 s fade, then 16 frames";
  EXPECT_DOUBLE_EQ(prism->litLevel(3), 0.21);
  game.release(finger);
}

TEST_F(PrismGame, ADragOnThePrismTurnsItWithoutLightAndTheBeamTurnsWithIt) {
  turnPrism(game, 30 * degree);
  EXPECT_NEAR(part("prism")->rotation(), 30 * degree, 1e-9);
  game.advanceSeconds(1.5);
  EXPECT_DOUBLE_EQ(alphaOf("lightInput"), 0) << "a touch on the prism makes no light";
  EXPECT_DOUBLE_EQ(alphaOf("lightOut"), 0);
  EXPECT_DOUBLE_EQ(prism->crtRotation(), 0);

  // Ninety degrees on from the prism's turn: straight up the turned face, at 300 degrees, onto dragon 1.
  const Point finger = aroundPrism(120 * degree, 300);
  game.press(finger);
  game.advanceFrames();
  // The finger at 120 degrees is 90 from a prism turned by 30. The table gives 270 for that, and
  // adding the turn makes 300, or -60.
  EXPECT_NEAR(part("lightOut")->rotation(), -60 * degree, 1e-9);
  ASSERT_TRUE(game.advanceUntil([&] { return prism->count() == 1; }, 3));
  EXPECT_GE(prism->litLevel(1), 0.41);
  game.release(finger);

  // The close button's touches make no light either.
  game.press({950, 60});
  game.advanceSeconds(1.5);
  EXPECT_DOUBLE_EQ(alphaOf("lightOut"), 0);
  game.release({800, 400});
}

TEST_F(PrismGame, NineDragonsThenTheHostsRewardsTheWallAndTheWinWithNoCloseBeforeIt) {
  lightAllDragons(game, *prism);
  EXPECT_EQ(study->scene->cards, 1);
  EXPECT_FALSE(prism->closeBtn->visible());
  const double rotation = prism->crtRotation();
  game.drag({{100, 700}, {120, 690}});
  EXPECT_DOUBLE_EQ(prism->crtRotation(), rotation) << "no touch is handled once all are lit";

  // The card's flight and the achievement's banner; taps where the close button was close nothing.
  bool wallFaded = false;
  // The asking time stays negative until the host calls for the wall. The prism's fade is sampled
  // on each pass because it runs during this wait.
  while (study->scene->wallAskedAt < 0 && game.seconds() < 60) {
    game.tap(950, 60);
    game.advanceSeconds(0.5);
    wallFaded = wallFaded || alphaOf("prism") == 0;
  }
  ASSERT_GE(study->scene->wallAskedAt, 0) << "the rewards never call for the wall";
  EXPECT_TRUE(wallFaded) << "the prism fades in 2 s";
  EXPECT_TRUE(asBool(SOService::instance().getSO(SOKey::cardCollected("5"))));
  EXPECT_TRUE(asBool(SOService::instance().getSO(SOKey::achieve(12))));

  const double asked = study->scene->wallAskedAt;
  // The loop moves in half-second steps and may have passed the asking time, so only the remainder
  // is advanced: asked at 10.0 and now at 10.3 leaves 0.2 s.
  game.advanceSeconds(asked + 0.5 - game.seconds());
  EXPECT_DOUBLE_EQ(alphaOf("part1"), 0) << "the first dragon goes in 0.3 s";
  EXPECT_GT(alphaOf("part9"), 0) << "the last waits 1.6 s";
  ASSERT_TRUE(game.advanceUntil([&] { return game.find("studyhost/triangularprism/wall") != nullptr; }, 3));
  EXPECT_NEAR(game.seconds() - asked, 2.3, 0.05);
  for (int d = 1; d <= 9; ++d) EXPECT_DOUBLE_EQ(alphaOf("part" + std::to_string(d)), 0) << d;
  game.tap(950, 60);
  EXPECT_TRUE(study->scene->closed.empty()) << "the wall plays to its end";
  ASSERT_TRUE(game.advanceUntil([&] { return prism->isWin(); }, 2));
  EXPECT_NEAR(game.seconds() - asked, 3.7, 0.05);
  EXPECT_TRUE(prism->closeBtn->visible());
  game.advanceSeconds(0.5);
  keep(game, "prism-wall.png");

  game.advanceSeconds(0.5);  // the button takes no press at once
  game.tap(950, 60);
  ASSERT_TRUE(game.advanceUntil([&] { return !study->scene->closed.empty(); }, 2));
  // The flag handed over on closing tells a won puzzle from one left early, which reports false.
  EXPECT_EQ(study->scene->closed, std::vector<bool>{true});
  EXPECT_FALSE(game.find("studyhost/triangularprism"));
}

TEST_F(PrismGame, ACloseTappedJustBeforeTheNinthDragonLightsClosesNothingAndTheWallStillComes) {
  lightAllDragons(game, *prism, TriangularPrism::DRAGONS - 1);
  // A fatal assertion inside a helper returns from that helper only, so the test has to stop
  // itself.
  ASSERT_FALSE(HasFatalFailure());
  // Finds the one dragon left dark: a level under 0.41 means it has not been counted.
  int last = 0;
  while (prism->litLevel(last) >= 0.41) ++last;
  const auto source = aimAtDragon(game, *prism, last);
  ASSERT_TRUE(source);
  game.press(*source, 0);
  // From 0.3 the dragon needs 11 more steps of 0.01, one a frame at 30 frames a second, so about
  // 0.37 s. That is well inside the 0.8 s before the click arrives.
  ASSERT_TRUE(game.advanceUntil([&] { return prism->litLevel(last) >= 0.3; }, 4));
  // A second finger makes this press, so the first goes on holding the beam on the last dragon.
  game.press({950, 60}, 1);  // its click comes 0.8 s later, after the ninth has lit
  game.release({950, 60}, 1);
  ASSERT_TRUE(game.advanceUntil([&] { return prism->count() == TriangularPrism::DRAGONS; }, 1));
  game.release(*source, 0);
  takeRewards(game, 12);
  EXPECT_TRUE(study->scene->closed.empty()) << "closed during the rewards";
  EXPECT_TRUE(prism->isWin());
  EXPECT_TRUE(game.find("studyhost/triangularprism/wall"));
}

TEST_F(PrismGame, ClosedBeforeTheNinthItIsNotWonAndTheNextOpeningStartsDark) {
  // Two different dragons are lit first, so that there is progress which the next opening could
  // wrongly keep.
  for (const double out : {18.9, -94.85}) {
    const Point finger = *sourceFor(out * degree, 0);
    game.press(finger);
    const int lit = prism->count();
    ASSERT_TRUE(game.advanceUntil([&] { return prism->count() > lit; }, 3));
    game.release(finger);
  }
  game.advanceSeconds(1);
  game.tap(950, 60);
  ASSERT_TRUE(game.advanceUntil([&] { return !study->scene->closed.empty(); }, 2));
  EXPECT_EQ(study->scene->closed, std::vector<bool>{false});
  EXPECT_EQ(study->scene->cards, 0);

  prism = study->scene->open<TriangularPrism>();
  game.advanceFrames();
  EXPECT_EQ(prism->count(), 0);
  for (int d = 0; d < TriangularPrism::DRAGONS; ++d) {
    EXPECT_EQ(prism->litLevel(d), 0) << d;
    EXPECT_EQ(alphaOf("part" + std::to_string(d + 1)), 0) << d;
  }
}

}  // namespace
}  // namespace app
