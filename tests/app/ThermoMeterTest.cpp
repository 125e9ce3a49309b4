/*
 * Drags things onto the pans of the thermometer game and checks what follows from it: the sound,
 * the row's light, the count, the mercury's level and, after the fifth, the win. A thing is placed
 * at the moment the finger lifts, but it counts, and the mercury sets off, only once its light has
 * fully come up; the tests therefore advance time between the two. A thing dropped elsewhere flies
 * home. The ThermoGame fixture opens one game over a Study for every test, and open() puts another
 * in its place.
 */
#include <cstdlib>

#include "app/views/components/ElasticButton.h"
#include "engine/anim/Tweener.h"
#include "tests/app/Study.h"

namespace app {
namespace {

// Set STUDY_SCREENSHOTS to a folder to keep the pictures.
void keep(Game& game, const char* name) {
  if (const char* folder = std::getenv("STUDY_SCREENSHOTS"))
    game.screenshot(std::filesystem::path(folder) / name);
}

// The game must be started before the Study is built on it, so the Study is an optional that the
// constructor fills, and not a plain member.
struct ThermoGame : ::testing::Test {
  ThermoGame() {
    game.start();
    study.emplace(game);
    open();
  }
  // Replaces the reference without closing the earlier game, so a test that opens a second time
  // has to close or remove the first itself.
  void open() {
    thermo = study->scene->open<ThermoMeter>();
    game.advanceFrames();
  }
  int played(const std::string& name) {
    int count = 0;
    for (const auto& entry : game.sounds().played()) count += entry.name == name;
    return count;
  }
  void expectHome(int i) {
    const auto thing = thermo->thing(i);
    EXPECT_EQ(thing->position(), ThermoMeter::itemsPosArr[i]) << ThermoMeter::itemsStrArr[i];
    EXPECT_DOUBLE_EQ(thing->scaleX(), 1) << ThermoMeter::itemsStrArr[i];
    EXPECT_TRUE(thing->touchable()) << ThermoMeter::itemsStrArr[i];
  }
  // How far the row's light shows, from 0 (covered) to 1. Each light begins at the scale's line.
  double uncovered(int i) {
    // The light is uncovered by sliding its clip window towards the scale's line. A window one
    // full width away gives 1 - 1 = 0, half a width gives 0.5, and one that begins at the line
    // gives 1.
    const Rect window = *thermo->lightOf(i)->clipRect();
    return 1 - (window.x - ThermoMeter::lineX) / window.width;
  }

  Game game{studySave()};
  std::optional<Study> study;
  Ref<ThermoMeter> thermo;
};

TEST_F(ThermoGame, FivePlacementsSetTheMercuryToEachMarkThenTheShakeAndTheIntroPicture) {
  EXPECT_DOUBLE_EQ(thermo->mercuryLevel(), ThermoMeter::MERCURY_AT.y + ThermoMeter::MERCURY_HEIGHT)
      << "the column starts empty";
  // The level is a y coordinate, smaller when hotter. 120 degrees lie at 169 and -30 at 623, so a
  // degree is 454 / 150 = 3.027 points: 100 gives 169 + 20 * 3.027 = 229.5, and -20 gives 592.7.
  const std::array<double, ThermoMeter::ITEMS> tops{229.5, 320.3, 420.2, 532.2, 592.7};
  for (int i = 0; i < ThermoMeter::ITEMS; ++i) {
    const int sounds = played("blockmatch");
    dragThing(game, *thermo, i, ThermoMeter::targetArr[i].center());
    EXPECT_EQ(played("blockmatch"), sounds + 1);
    // A placed thing stops taking touches at once, before its light is up, so it can't be picked
    // up again in between.
    EXPECT_FALSE(thermo->thing(i)->touchable());
    game.advanceSeconds(0.25);
    EXPECT_GT(uncovered(i), 0.1) << "the light comes in from the pan's side";
    EXPECT_LT(uncovered(i), 1);
    // Halfway through the light the count has not moved yet; it rises together with the light's
    // end, and the temperature with it.
    EXPECT_EQ(thermo->count(), i);
    ASSERT_TRUE(game.advanceUntil([&] { return thermo->count() == i + 1; }, 1)) << i;
    EXPECT_DOUBLE_EQ(uncovered(i), 1);
    const Point rest{ThermoMeter::targetArr[i].x + ThermoMeter::restOffsets[i].x,
                     ThermoMeter::targetArr[i].y + ThermoMeter::restOffsets[i].y};
    EXPECT_EQ(thermo->thing(i)->position(), rest);
    EXPECT_DOUBLE_EQ(thermo->thing(i)->scaleX(), 0.7);
    EXPECT_EQ(thermo->temp(), ThermoMeter::tempArr[i]);
    // The fifth placement starts the win, whose timing is checked from this moment on, so its
    // mercury is read after the loop.
    if (i == ThermoMeter::ITEMS - 1) break;
    game.advanceSeconds(1.05);
    EXPECT_NEAR(thermo->mercuryLevel(), tops[i], 0.05) << ThermoMeter::itemsStrArr[i];
    // y grows downwards, so the column's top may stand up to 15 points below the mark's line but
    // not above it.
    EXPECT_GE(thermo->mercuryLevel(), ThermoMeter::lineYArr[i]) << "inside its mark line";
    EXPECT_LE(thermo->mercuryLevel(), ThermoMeter::lineYArr[i] + 15);
    EXPECT_FALSE(thermo->isWin());
    if (i == 2) keep(game, "thermometer-half.png");
  }

  EXPECT_TRUE(thermo->isWin());
  double widest = 1;
  // The shake has died away by the time the loop returns, so its peak has to be gathered frame by
  // frame.
  game.setAfterFrame([&] { widest = std::max(widest, thermo->board()->scaleX()); });
  game.advanceSeconds(1.6);
  game.setAfterFrame({});
  EXPECT_GT(widest, 1.03) << "one shake of 0.05, dying away";
  EXPECT_LE(widest, 1.05);
  EXPECT_DOUBLE_EQ(thermo->board()->scaleX(), 1);
  EXPECT_NEAR(thermo->mercuryLevel(), tops[4], 0.05);
  EXPECT_DOUBLE_EQ(thermo->board()->alpha(), 1) << "the board waits 2 s";
  // 1.6 s of the board's 2 s wait have passed already, which leaves 0.4 s of waiting and the rest
  // for the change of pictures.
  ASSERT_TRUE(
      game.advanceUntil([&] { return game.find("studyhost/thermometer/board/intro") != nullptr; }, 1.1));
  const auto mercury = game.find("studyhost/thermometer/board/mercury");
  EXPECT_EQ(mercury, nullptr) << "the board's pieces are gone";
  EXPECT_TRUE(thermo->thing(0)->disposed());
  game.advanceSeconds(0.5);
  EXPECT_DOUBLE_EQ(game.find("studyhost/thermometer/board/intro")->alpha(), 1);
  EXPECT_EQ(game.find("studyhost/thermometer/board/intro")->position(), (Point{75, 71}));

  game.tap(950, 60);
  ASSERT_TRUE(game.advanceUntil([&] { return !study->scene->closed.empty(); }, 2));
  EXPECT_EQ(study->scene->closed, std::vector<bool>{true});
}

// Where the finger lifts decides, not where the thing lies: the third case covers its own pan and
// still goes home.
TEST_F(ThermoGame, AThingLiftedOutsideItsOwnRectangleFliesHomeKeepingItsScale) {
  struct Drop {
    int thing;
    Point finger;
    const char* where;
  };
  const Rect& teaTarget = ThermoMeter::targetArr[1];
  for (const Drop& drop : std::vector<Drop>{
           {0, teaTarget.center(), "on the tea's rectangle"},
           {4, ThermoMeter::targetArr[3].center(), "on the ice's rectangle"},
           // The finger 4 points right of the rectangle; the thing, held by its middle, covers its pan.
           {1,
            {teaTarget.x + teaTarget.width + 4, teaTarget.y + teaTarget.height / 2},
            "just right of its own"},
           {2, {600, 700}, "on the table"}}) {
    dragThing(game, *thermo, drop.thing, drop.finger);
    EXPECT_EQ(thermo->count(), 0) << drop.where;
    EXPECT_TRUE(thermo->thing(drop.thing)->touchable()) << drop.where;
    // Long enough for the flight home, after which position, scale and touch must be as at the
    // start.
    game.advanceSeconds(0.55);
    expectHome(drop.thing);
  }
  EXPECT_EQ(played("blockmatch"), 0);
  EXPECT_DOUBLE_EQ(uncovered(0), 0);

  // A placed thing stays on its pan.
  dragThing(game, *thermo, 0, ThermoMeter::targetArr[0].center());
  game.advanceSeconds(0.6);
  const Point rest = thermo->thing(0)->position();
  // The same gesture that sent things home above has no effect here, since the placed snowman no
  // longer takes touches.
  dragThing(game, *thermo, 0, {600, 700});
  game.advanceSeconds(0.6);
  EXPECT_EQ(thermo->thing(0)->position(), rest);
  EXPECT_EQ(thermo->count(), 1);
}

TEST_F(ThermoGame, ASecondFingerStillOnAPlacedThingNeitherPlacesItAgainNorSendsItHome) {
  const Point target = ThermoMeter::targetArr[1].center();
  // The second finger is lifted once over the right pan, where it could place the tea twice, and
  // once over the table, where it could send it home.
  for (const Point lifted : {target, Point{600, 700}}) {
    // The first round uses the fixture's game. The second needs an unplaced tea and so a new game,
    // with the old one removed first.
    if (thermo->count() > 0) {
      thermo->removeFromParent(true);
      open();
    }
    const int sounds = played("blockmatch");
    const auto tea = thermo->thing(1);
    const Point from = tea->getBounds(thermo.get()).center();
    game.press(from, 0);
    // Both fingers have to be down on the tea before the first is lifted, because a placed thing
    // accepts no new touch.
    game.press(from + Point{10, 10}, 1);
    game.move(from + (target - from) * 0.5, 0);
    game.move(target, 0);
    game.release(target, 0);
    game.move(lifted, 1);
    game.release(lifted, 1);
    // Leaves time for the light to come up and for any wrong flight home to end, so either mistake
    // would show.
    game.advanceSeconds(1.5);
    EXPECT_EQ(thermo->count(), 1) << lifted.x;
    EXPECT_EQ(played("blockmatch"), sounds + 1) << lifted.x;
    EXPECT_DOUBLE_EQ(tea->scaleX(), 0.7) << lifted.x;
    EXPECT_NE(tea->position(), ThermoMeter::itemsPosArr[1]) << lifted.x;
  }
}

TEST_F(ThermoGame, AThingGrabbedWhileFlyingHomeStopsAndFollowsTheFinger) {
  dragThing(game, *thermo, 3, {300, 300});
  game.advanceSeconds(0.2);
  const auto ice = thermo->thing(3);
  const Point caught = ice->position();
  EXPECT_NE(caught, ThermoMeter::itemsPosArr[3]);
  const Point finger = ice->getBounds(thermo.get()).center();
  game.press(finger);
  game.advanceSeconds(0.5);
  // The flight takes about half a second, so waiting that long under a resting finger would bring
  // the thing home if the press had not stopped it.
  EXPECT_EQ(ice->position(), caught) << "it stops where it is";
  EXPECT_EQ(ice->parent()->getChildAt(ice->parent()->numChildren() - 1), ice) << "on top of the things";
  game.move(finger + Point{-30, 10});
  // The thing moves by as much as the finger does and keeps the place where it was gripped,
  // instead of jumping to centre itself.
  EXPECT_NEAR(ice->x(), caught.x - 30, 1e-9);
  EXPECT_NEAR(ice->y(), caught.y + 10, 1e-9);
  game.release(finger + Point{-30, 10});
  game.advanceSeconds(0.55);
  expectHome(3);
}

TEST_F(ThermoGame, TheMercuryMovesFromWhereItStandsAndTwoQuickPlacementsEndAtTheSecondsMark) {
  std::vector<double> levels;
  // Records every frame, since the end level alone can't tell a smooth turn from a jump. The
  // callback refers to a local vector and is taken off below.
  game.setAfterFrame([&] { levels.push_back(thermo->mercuryLevel()); });
  dragThing(game, *thermo, 0, ThermoMeter::targetArr[0].center());
  game.advanceSeconds(0.1);  // the snowman's light comes up while the column is on its way to 100
  dragThing(game, *thermo, 4, ThermoMeter::targetArr[4].center());
  game.advanceSeconds(2);
  game.setAfterFrame({});
  EXPECT_EQ(thermo->count(), 2);
  EXPECT_EQ(thermo->temp(), -20);
  EXPECT_NEAR(thermo->mercuryLevel(), 592.7, 0.05);
  // The smallest y is the highest point the column reached. Staying below 230.5 shows that the
  // second placement turned it round from where it stood.
  const auto highest = std::ranges::min(levels);
  EXPECT_GT(highest, 229.5 + 1) << "turned back before it reached the boiling mark";
  for (std::size_t i = 1; i < levels.size(); ++i)
    EXPECT_LT(std::abs(levels[i] - levels[i - 1]), 40) << "no jump at frame " << i;
}

TEST_F(ThermoGame, TheTemperatureIsClampedToTheScale) {
  struct Case {
    double set, shown, level;
  };
  // The two values outside the scale end at the same levels as its limits: 150 like 120, and -80
  // like -30.
  for (const Case& c :
       std::vector<Case>{{150, 120, 169}, {120, 120, 169}, {-30, -30, 623}, {-80, -30, 623}}) {
    thermo->setTemp(c.set);
    EXPECT_EQ(thermo->temp(), c.shown) << c.set;
    game.advanceSeconds(1.05);
    EXPECT_NEAR(thermo->mercuryLevel(), c.level, 1e-9) << c.set;
  }
}

TEST_F(ThermoGame, ClosedBeforeTheFifthItIsNotWonAndTheNextOpeningStartsAtHomeAndEmpty) {
  // The four are placed without a pause, so their lights overlap. The wait after the loop lets
  // them all finish and be counted.
  for (int i = 0; i < 4; ++i) dragThing(game, *thermo, i, ThermoMeter::targetArr[i].center());
  game.advanceSeconds(1.5);
  EXPECT_EQ(thermo->count(), 4);
  game.tap(950, 60);
  ASSERT_TRUE(game.advanceUntil([&] { return !study->scene->closed.empty(); }, 2));
  EXPECT_EQ(study->scene->closed, std::vector<bool>{false});

  open();
  EXPECT_EQ(thermo->count(), 0);
  EXPECT_FALSE(thermo->isWin());
  EXPECT_DOUBLE_EQ(thermo->mercuryLevel(), 623);
  for (int i = 0; i < ThermoMeter::ITEMS; ++i) {
    expectHome(i);
    EXPECT_DOUBLE_EQ(uncovered(i), 0) << i;
  }
}

TEST_F(ThermoGame, ClosingDuringTheWinCancelsTheWaitingFade) {
  winThermometer(game, *thermo);
  game.advanceSeconds(0.2);
  const auto board = thermo->board();
  // Taken while the board's wait is pending, to compare with the count after closing. The board is
  // held for the same reason: its alpha is read once the game is gone.
  const auto before = Tweener::current().counts();
  game.tap(950, 60);
  ASSERT_TRUE(game.advanceUntil([&] { return !study->scene->closed.empty(); }, 2));
  EXPECT_TRUE(thermo->disposed());
  EXPECT_LT(Tweener::current().counts().delayedCalls, before.delayedCalls) << "the fade's wait is gone";
  // Runs past the 2 s wait, so a fade that had survived the closing would have begun by now.
  game.advanceSeconds(2);
  EXPECT_DOUBLE_EQ(board->alpha(), 1) << "no fade ran";
  EXPECT_FALSE(game.find("intro"));
}

}  // namespace
}  // namespace app
