/*
 * Plays the dish game with simulated touches and checks its table, scoring, two levels, ending and
 * saved records. The fixture starts a game for a returning player; begin() opens the dish game
 * through a DishHost or restarts it from its results, and gives each new game its own Taster to
 * ready, carry and fling dishes. Time moves only when a test advances it, at 30 frames a second,
 * so the order of touches and frames is part of what is tested. Saved records last through a whole
 * test, across restarts. Sounds are counted from the start of the game, so tests compare counts
 * before and after.
 */
#include <cstdlib>
#include <set>

#include "app/controllers/DC.h"
#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/views/components/LionMC.h"
#include "app/views/components/Prompt.h"
#include "app/views/components/share/ShareView.h"
#include "engine/anim/Tweener.h"
#include "engine/core/Random.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "tests/app/Dishes.h"

namespace app {
namespace {

constexpr int easy = DishGame::EASY, hard = DishGame::HARD;
// Best scores have one key for each level, while the best star count has a single key for the
// game.
const std::string easyBest = SOKey::gameResult("dishgame", easy);
const std::string hardBest = SOKey::gameResult("dishgame", hard);
const std::string bestStars = SOKey::numStars("dishgame");

// Set DISH_SCREENSHOTS to a folder to keep the pictures.
void keep(Game& game, const char* name) {
  if (const char* folder = std::getenv("DISH_SCREENSHOTS")) game.screenshot(std::filesystem::path(folder) / name);
}

// The ids on the table are six different ones, and with the pool they are the eight.
void expectDealtOnce(const DishGame& dishes) {
  // A set drops repeats, so an id dealt twice would leave fewer than six. With the six known to be
  // different, the comparison below shows that the pool still holds the remaining two.
  std::set<std::string> all(dishes.crtdataArr.begin(), dishes.crtdataArr.end());
  EXPECT_EQ(all.size(), 6u) << "an id twice on the table";
  all.insert(dishes.dataArr.begin(), dishes.dataArr.end());
  EXPECT_EQ(all, (std::set<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
}

struct Dishes : ::testing::Test {
  Dishes() { game.start(); }

  // Gives a running total since the game started. A test that wants the sounds of one step takes
  // the total before it and subtracts.
  int played(const std::string& name) {
    int count = 0;
    for (const auto& entry : game.sounds().played()) count += entry.name == name;
    return count;
  }
  // A missing field and a hidden one give different marks, so a test can tell a result that is not
  // there from one that has yet to appear.
  std::string text(const std::string& path) {
    const auto field = game.find<TextField>(path);
    return !field ? "(none)" : field->visible() ? field->text() : "(hidden)";
  }
  // Counts direct children only, and the path must lead to a sprite that exists.
  int count(const std::string& path, const std::string& name) {
    const auto parent = game.find<Sprite>(path);
    int found = 0;
    for (const auto& child : parent->children()) found += child->name() == name;
    return found;
  }
  // A new game, or a restart from the results of the last one, started at `level`.
  DishGame& begin(int level, DishHost::Way way = DishHost::Way::Scene) {
    if (!host) {
      host = openDishes(game, way);
    } else {
      game.advanceSeconds(0.6);
      // A restart goes through the results page, so the previous game must have been played to its
      // end before begin() is called again.
      game.click("dishgame/result/restart");
      // Waiting for the restart count alone would not do: the new game must also have been put on
      // the display before it can be touched.
      EXPECT_TRUE(game.advanceUntil([&] { return host->restarts > 0 && host->game && host->game->parent(); }, 5));
      // Cleared so that the wait in a later begin() cannot be met by this restart.
      host->restarts = 0;
    }
    // A Taster is tied to one DishGame, so a restarted game needs a new one. References from an
    // earlier begin() no longer mean the game being played.
    taster = std::make_unique<Taster>(game, *host->game);
    taster->start(level);
    return *host->game;
  }
  DishGame& dishes() { return *host->game; }

  // A returning player: a new one's guide holds every touch.
  Game game{{{"lastScene", "33"}}};
  // Members are destroyed in reverse order: the taster first, then the host, and the game they
  // work with last.
  Ref<DishHost> host;
  std::unique_ptr<Taster> taster;
};

TEST_F(Dishes, TheStartPageChoosesTheLevelAButtonBeganOnShakesItsStartAndCloses) {
  host = openDishes(game, DishHost::Way::Scene);
  // This Ref keeps the object alive after the host lets go of it, so that disposed() can still be
  // asked at the end.
  const auto dishes = host->game;
  EXPECT_EQ(game.saved("userdata0", "dishgame"), true);
  EXPECT_EQ(*SoundAssets::crtBGM, "gameBGM");
  const auto selected = [&](const char* button) { return game.find(std::string("dishgame/startPage/") + button + "/selected")->visible(); };
  EXPECT_EQ(dishes->gamelevel(), easy);
  EXPECT_TRUE(selected("simple") && !selected("hard"));

  // A touch counts for the button it began on, wherever it ends.
  game.drag({{400, 590}, {700, 200}});
  EXPECT_EQ(dishes->gamelevel(), hard);
  EXPECT_TRUE(!selected("simple") && selected("hard"));
  // This touch begins off both buttons and ends near the spot where the tap below picks the easy
  // level, so the level stays as it was.
  game.drag({{400, 300}, {400, 500}});
  EXPECT_EQ(dishes->gamelevel(), hard);
  game.tap(400, 510);
  EXPECT_EQ(dishes->gamelevel(), easy);

  // The start button shakes for a second, rests five, and shakes again.
  const auto start = game.find("dishgame/startPage/start");
  double furthest = 0;
  // Measured after every frame, because the button is back at 837 by the time the advance returns
  // and its position then would show no shake.
  game.setAfterFrame([&] { furthest = std::max(furthest, std::abs(start->x() - 837)); });
  game.advanceSeconds(1.1);
  EXPECT_GT(furthest, 2);
  EXPECT_LE(furthest, 5 + 1e-9);
  EXPECT_DOUBLE_EQ(start->x(), 837);
  furthest = 0;
  // 1.1 + 4.5 = 5.6 s still falls in the rest, which ends after about 6 s; another 0.8 s reaches
  // into the second shake.
  game.advanceSeconds(4.5);
  EXPECT_EQ(furthest, 0) << "resting";
  game.advanceSeconds(0.8);
  EXPECT_GT(furthest, 2) << "again";
  // The callback refers to local variables of this test, so it is taken off once the measuring is
  // done.
  game.setAfterFrame({});
  keep(game, "dish-start-page.png");

  game.click("dishgame/closeBtn");
  ASSERT_TRUE(game.advanceUntil([&] { return !host->game; }, 2));
  EXPECT_EQ(host->closes, std::vector{false});
  EXPECT_TRUE(dishes->disposed());
  // Opening the game has already saved its "dishgame" flag, but closing it from the start page
  // leaves no score or stars.
  EXPECT_EQ(game.saved("userdata0", easyBest), nullptr);
  EXPECT_EQ(game.saved("userdata0", hardBest), nullptr);
  EXPECT_EQ(game.saved("userdata0", bestStars), nullptr);
}

// The start: the table under a veil and the intro, then the deal, the pin, the board and the clock.
TEST_F(Dishes, TheIntroLiesOverTheTableUntilATouchDealsSixDishes) {
  host = openDishes(game, DishHost::Way::Scene);
  DishGame& dishes = *host->game;
  game.advanceSeconds(0.6);
  game.click("dishgame/startPage/start");
  ASSERT_TRUE(game.advanceUntil([&] { return game.find("dishgame/intro") != nullptr; }, 2));
  EXPECT_EQ(game.find("dishgame/startPage"), nullptr);
  EXPECT_FALSE(dishes.closeBtn->visible());
  const auto veil = game.find<Quad>("dishgame/veil");
  EXPECT_DOUBLE_EQ(veil->alpha(), 0.7);
  EXPECT_FALSE(veil->touchable());
  EXPECT_EQ(game.find("dishgame/intro")->x(), 175);
  EXPECT_EQ(game.find("dishgame/table/dish-table")->y(), 132);
  // Either idle face may be showing at the start, so both are accepted.
  EXPECT_TRUE(dishes.faceIndex() == DishGame::HAPPY || dishes.faceIndex() == DishGame::BORED);
  EXPECT_EQ(dishes.kingArea, (Rect{764, 62, 260, 330}));
  EXPECT_EQ(dishes.jarArea, (Rect{804, 528, 220, 240}));
  EXPECT_EQ(game.find("dishgame/table/dish0"), nullptr) << "nothing dealt under the intro";
  EXPECT_FALSE(dishes.clockRunning());

  // The touch that starts play sounds "dishon" once and each of the six arrivals sounds it again,
  // which makes the 1 + 6 checked below.
  const int dishon = played("dishon");
  game.tap(600, 300);
  EXPECT_EQ(game.find("dishgame/intro"), nullptr);
  EXPECT_EQ(game.find("dishgame/veil"), nullptr);
  EXPECT_TRUE(dishes.clockRunning());
  EXPECT_EQ(played("dishon") - dishon, 1);
  expectDealtOnce(dishes);
  EXPECT_EQ(dishes.dataArr.size(), 2u);
  const auto first = game.find<Dish>("dishgame/table/dishes/dish0");
  const auto fourth = game.find<Dish>("dishgame/table/dishes/dish4");
  ASSERT_TRUE(first && fourth);
  // The upper row comes in from above and the lower row from below, so both dishes are checked
  // while still on their way.
  EXPECT_LT(first->y(), 280 - 100) << "from above the screen";
  EXPECT_GT(fourth->y(), 540);
  // A dish is on the display from the moment it is dealt, but its place in dishArr stays null
  // until it has arrived. Code that works through dishArr therefore sees only dishes that have
  // landed in their slots.
  EXPECT_EQ(dishes.dishArr[0], nullptr) << "arriving";
  const auto pin = game.find("dishgame/table/pin");
  EXPECT_EQ(Point(pin->x(), pin->y()), DishGame::pinRest);
  EXPECT_EQ(text("dishgame/table/board/score"), "0");
  EXPECT_EQ(dishes.life(), 3);
  // Smaller y is higher, so the minimum over the frames catches the top of the hand's reach, 557,
  // before it goes back to rest at 768.
  double highest = 768;
  game.setAfterFrame([&] { highest = std::min(highest, game.find("dishgame/table/lowerHand")->y()); });
  // The dishes have arrived by now, while the hands need the second 0.31 s further down to
  // withdraw.
  game.advanceSeconds(0.31);
  for (int slot = 0; slot < 6; ++slot) {
    ASSERT_NE(dishes.dishArr[slot], nullptr);
    EXPECT_EQ(dishes.dishArr[slot]->pt(), DishGame::slotCentre(slot));
    EXPECT_EQ(Point(dishes.dishArr[slot]->x(), dishes.dishArr[slot]->y()), DishGame::slotCentre(slot));
  }
  EXPECT_EQ(played("dishon") - dishon, 1 + 6);
  EXPECT_EQ(game.find("dishgame/table/dishes/dish0/count"), nullptr) << "no countdown on easy";
  EXPECT_EQ(game.find("dishgame/table/lowerHand")->x(), 626 + 83) << "the last deal of the row";
  game.advanceSeconds(0.31);
  game.setAfterFrame({});
  EXPECT_EQ(highest, 557);
  EXPECT_EQ(game.find("dishgame/table/lowerHand")->y(), 768);
  EXPECT_EQ(game.find("dishgame/table/upperHand")->y(), 0);
  keep(game, "dish-table.png");

  // The clock's bar shrinks from 470 points.
  EXPECT_LT(dishes.totalTime, 900);
  // The clock counts down from 900 ticks, 30 s at 30 ticks a second, and the bar shows the same
  // share of 470: at 450 ticks it would be 235 wide.
  EXPECT_NEAR(dishes.bar()->clipRect()->width, dishes.totalTime / 900.0 * 470, 1e-9);
  EXPECT_EQ(dishes.bar()->clipRect()->x, 30);
}

TEST(DishSlots, EachSlotsPinAreaIsItsDishWidenedLeftAndUp) {
  // Slots lie 243 apart across and 260 down. Slot 0's dish is picked up at (140, 280) in other
  // tests, and its area reaches 133 to the left and 169 up from there, but only 83 to the right
  // and 69 down.
  const Rect areas[] = {{7, 111, 216, 238}, {250, 111, 216, 238}, {493, 111, 216, 238},
                        {7, 371, 216, 238}, {250, 371, 216, 238}, {493, 371, 216, 238}};
  for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(DishGame::slotArea(slot), areas[slot]) << slot;
}

// Every kind of dish in every place it can land: score, lives, sound and the emperor's face.
TEST_F(Dishes, WhereADishLandsAndWhatItIsDecideScoreLivesSoundAndFace) {
  enum Kind { TestedGood, UntestedGood, UntestedPoison, TestedPoison, Spoiled };
  enum Where { Emperor, Jar, Off };
  // The score and lives are changes made by the landing, not totals, and a null sound means that
  // none of the three sounds listened for is played.
  struct Case {
    Kind kind;
    Where where;
    int score, lives;
    const char* sound;
    int face;
  };
  constexpr int eat = DishGame::EATING, sick = DishGame::POISONED, happy = DishGame::HAPPY, bored = DishGame::BORED;
  // Three of the fifteen landings cost nothing: a tested good dish fed to the emperor, and a
  // tested poisoned or a spoiled one put in the jar. An untested dish costs a life wherever it
  // lands, even when putting it there would have been right.
  const Case cases[] = {
      {TestedGood, Emperor, 100, 0, "kingeat", eat},     {UntestedGood, Emperor, 0, -1, "kingpoison", sick},
      {UntestedPoison, Emperor, 0, -1, "kingpoison", sick}, {TestedPoison, Emperor, 0, -1, "kingpoison", sick},
      {Spoiled, Emperor, 0, -1, "kingpoison", sick},
      {TestedGood, Jar, 0, -1, nullptr, bored},          {UntestedGood, Jar, 0, -1, nullptr, bored},
      {UntestedPoison, Jar, 0, -1, nullptr, bored},      {TestedPoison, Jar, 100, 0, nullptr, happy},
      {Spoiled, Jar, 50, 0, nullptr, happy},
      {TestedGood, Off, 0, -1, "dishout", bored},        {UntestedGood, Off, 0, -1, "dishout", bored},
      {UntestedPoison, Off, 0, -1, "dishout", bored},    {TestedPoison, Off, 0, -1, "dishout", bored},
      {Spoiled, Off, 0, -1, "dishout", bored},
  };
  DishGame& dishes = begin(easy);
  int slot = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " where " << c.where);
    // Twelve of the cases take a life, so the lives are filled up before the last one could go and
    // end the game partway through the table.
    if (dishes.life() == 1) dishes.setLife(3);
    slot = (slot + 1) % 3;  // the top row, whose dishes fly off to the left first
    const auto dish = taster->ready(slot);
    ASSERT_TRUE(dish);
    dish->isPoison = c.kind == UntestedPoison || c.kind == TestedPoison;
    // A spoiled dish is set up as tested and not poisoned, just like TestedGood, so that setBad
    // alone makes the difference between their results.
    dish->tested = c.kind == TestedGood || c.kind == TestedPoison || c.kind == Spoiled;
    if (c.kind == Spoiled) dish->setBad(true);
    // Read after the dish has been prepared, so the differences below come from the landing alone.
    const int score = dishes.score(), lives = dishes.life();
    std::map<std::string, int> heard;
    for (const char* name : {"kingeat", "kingpoison", "dishout"}) heard[name] = played(name);

    if (c.where == Off) {
      taster->fling(slot, {-30, 0});
      EXPECT_TRUE(game.advanceUntil([&] { return dishes.dishArr[slot] != dish; }, 2));
    } else {
      taster->carry(slot, c.where == Emperor ? taster->king() : taster->jar());
    }
    // The slot is empty from the landing until the next dish has arrived.
    EXPECT_EQ(dishes.dishArr[slot], nullptr) << "landed";
    EXPECT_EQ(dishes.score() - score, c.score);
    EXPECT_EQ(dishes.life() - lives, c.lives);
    EXPECT_EQ(text("dishgame/table/board/score"), std::to_string(dishes.score()));
    for (const char* name : {"kingeat", "kingpoison", "dishout"}) {
      // The null check comes first because building a std::string from a null pointer is
      // undefined.
      EXPECT_EQ(played(name) - heard[name], c.sound && c.sound == std::string(name) ? 1 : 0) << name;
    }
    EXPECT_EQ(dishes.faceIndex(), c.face);

    // It shrinks on its way in, then leaves its slot to a new dish.
    game.advanceSeconds(0.31);
    // The local Ref still holds the dish, so its last scale and position can be read after it has
    // been disposed.
    EXPECT_TRUE(dish->disposed());
    EXPECT_DOUBLE_EQ(dish->scaleX(), 0.2);
    // At the emperor a dish ends 10 right of and 50 below the centre of his area, at (904, 277);
    // in the jar it ends at the very centre, (914, 648). A dish that flew off has no goal, so it
    // is compared with its own position.
    const Point goal = c.where == Emperor ? Point{764 + 130 + 10, 62 + 165 + 50}
                       : c.where == Jar   ? dishes.jarArea.center()
                                          : Point{dish->x(), dish->y()};
    EXPECT_EQ(Point(dish->x(), dish->y()), goal);
    expectDealtOnce(dishes);
    ASSERT_NE(taster->ready(slot), nullptr);
  }
  EXPECT_FALSE(dishes.gameOver);
}

// A release flies when its last movement is longer than 10, at 30 a frame at most, in its own direction.
TEST_F(Dishes, AReleaseFliesAboveTenPointsAFrameAndAtThirtyAtMost) {
  struct Case {
    Point last;
    bool held, flies;
    Point speed;
  };
  // A move of (-6, -8) is exactly 10 long and does not fly, while (-6.006, -8.008) is 10.01 long
  // and does. (-30, -40) is 50 long and is cut to 30 by a factor of 0.6, giving (-18, -24).
  const Case cases[] = {
      {{-6, -8}, false, false, {0, 0}},
      {{-6.006, -8.008}, false, true, {-6.006, -8.008}},
      {{-30, -40}, false, true, {-18, -24}},
      {{-30, -40}, true, true, {-18, -24}},  // held still before the release: the last movement counts
  };
  DishGame& dishes = begin(easy);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.last.x << ", " << c.last.y << (c.held ? " held" : ""));
    if (dishes.life() == 1) dishes.setLife(3);
    const auto dish = taster->ready(4);
    ASSERT_TRUE(dish);
    const Point from{dish->x(), dish->y()};
    game.press(from);
    game.move(from + c.last);
    // Frames pass without a move here, and they must not wipe out the movement the release is
    // judged by.
    if (c.held) game.advanceFrames(5);
    game.release(from + c.last);
    EXPECT_EQ(dish->isFlying, c.flies);
    const Point at{dish->x(), dish->y()};
    // The release only marks the dish as flying; the first step is taken in the next frame, so the
    // position is read on both sides of it.
    game.advanceFrames(1);
    if (c.flies) {
      EXPECT_NEAR(dish->speedX, c.speed.x, 1e-9);
      EXPECT_NEAR(dish->speedY, c.speed.y, 1e-9);
      EXPECT_NEAR(dish->x() - at.x, c.speed.x, 1e-9);
      EXPECT_NEAR(dish->y() - at.y, c.speed.y, 1e-9);
      // Straight on until its centre leaves the screen.
      EXPECT_TRUE(game.advanceUntil([&] { return dishes.dishArr[4] != dish; }, 5));
      EXPECT_FALSE(DishGame::stageArea.contains({dish->x(), dish->y()}));
    } else {
      game.advanceSeconds(0.3);
      // A release too slow to fly sends the dish home unplayed: it keeps its place in dishArr and
      // costs nothing.
      EXPECT_EQ(Point(dish->x(), dish->y()), from) << "back to its slot";
      EXPECT_EQ(dish->speedX, 0);
      EXPECT_EQ(dishes.dishArr[4], dish);
    }
  }
}

// The pin tests by the slot's area, so a dish held away from its slot is tested there, with two fingers down;
// a slot whose dish has just been played, or whose next one is arriving, leaves the pin plain.
TEST_F(Dishes, ThePinTestsBySlotAndStaysPlainWhileASlotHasNoReadyDish) {
  DishGame& dishes = begin(easy);
  const auto dish = taster->ready(1);
  ASSERT_TRUE(dish);
  dish->isPoison = true;
  // The point away lies right of the last slot area, which ends at x = 709, and left of the
  // emperor's and the jar's, so the dish is held over none of them.
  const Point home = dish->pt(), away{740, 450}, over = DishGame::slotArea(1).center();
  game.press(home, 0);
  game.move(away, 0);
  game.press(DishGame::pinRest, 1);
  game.move(over, 1);
  // The pin is over slot 1 while the dish is at (740, 450), so it is the slot that decides which
  // dish gets tested.
  EXPECT_TRUE(dish->tested);
  EXPECT_TRUE(dishes.poisonTest());
  EXPECT_TRUE(game.find("dishgame/table/pin")->rotation() < 0);
  EXPECT_EQ(Point(dish->x(), dish->y()), away) << "still held by the other finger";
  keep(game, "dish-pin-over-poison.png");
  game.move(away + Point{5, 0}, 0);
  EXPECT_EQ(dish->x(), away.x + 5) << "each finger moves its own";
  // Lifting the pin ends the poison sign, but the dish stays tested, which is why the jar pays 100
  // for it below.
  game.release(over, 1);
  EXPECT_FALSE(dishes.poisonTest());
  game.release(away + Point{5, 0}, 0);
  game.advanceSeconds(0.35);
  EXPECT_EQ(Point(dish->x(), dish->y()), home);
  EXPECT_DOUBLE_EQ(game.find("dishgame/table/pin")->rotation(), 0);

  // Into the jar, tested and poisoned; the pin waits over the slot while it lands and the next one comes.
  taster->carry(1, taster->jar());
  EXPECT_EQ(dishes.score(), 100);
  game.press(DishGame::pinRest);
  game.move(over);
  Ref<Dish> next;
  for (int frame = 0; frame < 30 && !dishes.dishArr[1]; ++frame) {
    if (!next) {
      // The landed dish may still be shrinking under the same name, so a find that returns it is
      // thrown away. The new dish is made poisonous as soon as it is seen; a good one would leave
      // the pin plain and prove nothing.
      if ((next = game.find<Dish>("dishgame/table/dishes/dish1")) == dish) next = nullptr;
      if (next) next->isPoison = true;
    }
    EXPECT_FALSE(dishes.poisonTest()) << frame;
    game.advanceFrames(1);
  }
  ASSERT_TRUE(next) << "no new dish";
  EXPECT_FALSE(next->tested) << "not while it arrives";
  // The pin has not moved since before the dish arrived, so a resting pin tests a new dish within
  // a frame of its slot being filled.
  game.advanceFrames(1);
  EXPECT_TRUE(dishes.poisonTest());
  EXPECT_TRUE(next->tested);
  game.release(over);
}

// Two dishes leave the screen in the same frame with one life left: the first takes it, the second is not
// scored; and the last life's landing ends in the frame in which the clock runs out. One end each time.
TEST_F(Dishes, TheEndRunsOnceWhenTwoThingsEndPlayInOneFrame) {
  DishGame& first = begin(easy);
  first.setLife(1);
  const int lost = played("gameLose"), out = played("dishout");
  ASSERT_TRUE(taster->ready(0) && taster->ready(3));
  // Both dishes are let go at x = 80 and fly left at 30 a frame, so three frames take each centre
  // to -10, off the screen in the same frame.
  game.twoFingers({140, 280}, {140, 540}, {80, 280}, {80, 540}, 2);
  EXPECT_TRUE(first.dishArr[0]->isFlying && first.dishArr[3]->isFlying);
  game.advanceFrames(3);
  EXPECT_TRUE(first.gameOver);
  EXPECT_EQ(first.life(), 0);
  EXPECT_EQ(played("dishout") - out, 1) << "the second is not scored";
  // Which of the two is scored first is left open: the one still in its slot is the one that was
  // not scored.
  const auto second = first.dishArr[3] ? first.dishArr[3] : first.dishArr[0];
  ASSERT_TRUE(second);
  const Point stopped{second->x(), second->y()};
  // Plays on to the results, so that a second ending would have time to show in the counts below.
  taster->finish();
  EXPECT_EQ(Point(second->x(), second->y()), stopped) << "nothing moves after the end";
  EXPECT_EQ(first.life(), 0);
  EXPECT_EQ(first.ends(), 1);
  EXPECT_EQ(played("gameLose") - lost, 1);
  EXPECT_EQ(count("dishgame", "result"), 1);
  EXPECT_FALSE(first.isWin()) << "a game without lives is lost";

  // The last life goes into the jar with the clock so set that both end at once, for one of these.
  bool together = false;
  // The frame in which a landing is finished depends on when the shrinking ends, so several clock
  // settings are tried. Each must end once, and at least one must bring both endings into the same
  // frame.
  for (const int ticks : {8, 9, 10, 11}) {
    SCOPED_TRACE(ticks);
    DishGame& dishes = begin(easy);
    dishes.setLife(1);
    const auto dish = taster->ready(2);
    ASSERT_TRUE(dish);
    const int loses = played("gameLose");
    int clockEnd = -1, landed = -1, frame = 0;
    game.setAfterFrame([&] {
      ++frame;
      // Only the first frame in which each thing is seen is kept, so the two numbers can be
      // compared afterwards.
      if (clockEnd < 0 && dishes.totalTime == 0) clockEnd = frame;
      if (landed < 0 && dish->disposed()) landed = frame;
    });
    game.press({626, 280});
    game.move(taster->jar());
    // The clock is set between the move and the release, so that few ticks pass before the landing
    // it has to meet.
    dishes.totalTime = ticks + 1;
    game.release(taster->jar());
    taster->finish();
    // The callback refers to locals of this pass of the loop and has to go before they do.
    game.setAfterFrame({});
    together = together || (clockEnd == landed && clockEnd > 0);
    EXPECT_EQ(dishes.ends(), 1);
    EXPECT_EQ(played("gameLose") - loses, 1);
    EXPECT_EQ(count("dishgame", "result"), 1);
    EXPECT_FALSE(dishes.clockRunning());
  }
  EXPECT_TRUE(together) << "no case ended both in one frame";
}

// On the hard level every dish spoils 12 s after it has arrived, once, with a fly and a "-100" that goes with
// the dish; the score falls below 0, and a game that ends there is lost with all its lives.
TEST_F(Dishes, OnHardADishSpoilsOnceAfterTwelveSecondsAndANegativeGameIsLost) {
  DishGame& dishes = begin(hard);
  const auto dish = taster->ready(0);
  ASSERT_TRUE(dish);
  EXPECT_EQ(text("dishgame/table/dishes/dish0/count"), "12");
  const int flies = played("fly");
  // 360 frames are the 12 s of the countdown. The dish shows 0 but is still good, and it spoils in
  // the frame after.
  game.advanceFrames(360);
  EXPECT_EQ(dish->timeCount(), 0);
  EXPECT_EQ(text("dishgame/table/dishes/dish0/count"), "0");
  EXPECT_FALSE(dish->isBad());
  EXPECT_EQ(dishes.score(), 0);
  game.advanceFrames(1);
  for (const auto& spoiled : dishes.dishArr) EXPECT_TRUE(spoiled->isBad());
  // The six dishes were dealt together, so they spoil in the same frame and cost 6 x 100.
  EXPECT_EQ(dishes.score(), -600);
  EXPECT_EQ(text("dishgame/table/board/score"), "-600");
  EXPECT_EQ(played("fly") - flies, 6);
  const auto fly = game.find<MovieClip>("dishgame/table/dishes/dish0/fly");
  ASSERT_TRUE(fly);
  EXPECT_EQ(Point(fly->x(), fly->y()), (Point{-60, -200}));
  EXPECT_EQ(fly->numFrames(), 9);
  Ref<Prompt> bubble;
  // The bubble is a child of the dish and is found by its type, so that its end can be followed
  // along with the dish's.
  for (const auto& child : dish->children()) {
    if (const auto prompt = std::dynamic_pointer_cast<Prompt>(child)) bubble = prompt;
  }
  ASSERT_TRUE(bubble) << "no -100";
  EXPECT_EQ(bubble->y(), -100);
  game.advanceSeconds(0.4);
  keep(game, "dish-flies.png");

  // Into the jar: +50, and its "-100" goes with it.
  const double bubbleX = bubble->x();
  game.press(dish->pt());
  EXPECT_EQ(Prompt::showTXT(bubbleX, -100, "-100", 30, {}, dish.get()), nullptr) << "refused while its own is up";
  game.move(taster->jar());
  game.release(taster->jar());
  EXPECT_EQ(dishes.score(), -550);
  game.advanceSeconds(0.31);
  EXPECT_TRUE(dish->disposed());
  EXPECT_TRUE(bubble->disposed());
  EXPECT_NE(Prompt::showTXT(bubbleX, -100, "-100", 30, {}, &dishes), nullptr) << "its entry went with it";
  game.advanceSeconds(0.5);
  EXPECT_DOUBLE_EQ(game.find("dishgame/table/dishes/dish1/fly")->y(), -87) << "the fly has settled";
  game.advanceSeconds(3);
  // The other five have been bad all this time without costing more, and the new dish in slot 0
  // has had less than 12 s.
  EXPECT_EQ(dishes.score(), -550) << "once per dish";

  // The last 5 s glow red, rising and falling once a second.
  EXPECT_EQ(dishes.redAlert(), nullptr);
  // The glow rises by 1/15 a tick from 149 to 135, where it reaches 14/15, holds that for one more
  // tick, and falls back to 0 at 120. One rise and fall thus takes 30 ticks, a second.
  for (const auto& [ticks, alpha] : {std::pair{149, 0.0}, {148, 1 / 15.0}, {135, 14 / 15.0}, {134, 14 / 15.0}, {120, 0.0}}) {
    ASSERT_TRUE(game.advanceUntil([&] { return dishes.totalTime == ticks; }, 30));
    ASSERT_TRUE(dishes.redAlert());
    EXPECT_NEAR(dishes.redAlert()->alpha(), alpha, 1e-9) << ticks;
  }
  EXPECT_FALSE(dishes.redAlert()->touchable());
  EXPECT_EQ(dishes.getChildIndex(dishes.redAlert()), dishes.numChildren() - 1) << "over the whole game";
  taster->finish();
  EXPECT_EQ(dishes.redAlert(), nullptr);
  EXPECT_EQ(dishes.life(), 3);
  EXPECT_LT(dishes.score(), 0);
  // Lives alone do not win: all three are left, but the score is below 0, so nothing is saved and
  // no stars are shown.
  EXPECT_FALSE(dishes.isWin());
  EXPECT_NE(game.find("dishgame/result/lose-panel"), nullptr);
  EXPECT_EQ(game.find("dishgame/result/scoreValue"), nullptr);
  EXPECT_EQ(game.saved("userdata0", hardBest), nullptr);
  EXPECT_EQ(game.saved("userdata0", bestStars), nullptr);
  EXPECT_EQ(count("dishgame/result", "star-red"), 0);
  EXPECT_FALSE(ShareView::instance().visible());
  keep(game, "dish-lose.png");
}

// A won game keeps its score when there is no better one: absent, 0, equal and higher bests; a game of 0
// points is lost with all its lives.
TEST_F(Dishes, OnlyAScoreAboveTheBestIsARecordAndAGameOfNothingIsLost) {
  struct Case {
    const char* name;
    std::optional<int> stored;
    std::vector<Plate> plan;
    bool won, record;
    Json storedAfter;
    const char* best;
  };
  // One tested dish scores 100, so a stored 100 is equalled but not beaten and a stored 300 stays.
  // A lost game shows no best value at all, even though one is stored.
  const Case cases[] = {
      {"none stored", {}, {Plate::Test}, true, true, 100, "100"},
      {"a stored 0", 0, {Plate::Test}, true, true, 100, "100"},
      {"an equal best", 100, {Plate::Test}, true, false, 100, "100"},
      {"a higher best", 300, {Plate::Test}, true, false, 300, "300"},
      {"nothing played", 300, {}, false, false, 300, "(none)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written before the game begins, and it replaces what the case before left behind. The first
    // case writes nothing and relies on the fresh save.
    if (c.stored) SOService::instance().setSO(easyBest, *c.stored);
    DishGame& dishes = begin(easy);
    const int records = played("gamerecord"), wins = played("gameWin");
    for (const Plate plate : c.plan) taster->plate(plate);
    // A full clock is 30 s, so 31 s are enough for it to run out whatever was played.
    ASSERT_TRUE(game.advanceUntil([&] { return dishes.gameOver; }, 31));
    ASSERT_TRUE(game.advanceUntil([&] { return game.find("dishgame/result") != nullptr; }, 10));
    EXPECT_EQ(dishes.isWin(), c.won);
    EXPECT_EQ(ShareView::instance().visible(), c.won) << "as soon as the results are built";
    // The best value already includes this game's record: with nothing stored, it shows the 100
    // just scored.
    EXPECT_EQ(text("dishgame/result/bestValue"), c.best);
    // On a win the score field is built hidden and appears later, which is why it is read again
    // after 1.1 s.
    EXPECT_EQ(text("dishgame/result/scoreValue"), c.won ? "(hidden)" : "(none)");
    game.advanceSeconds(1.1);
    EXPECT_EQ(text("dishgame/result/scoreValue"), c.won ? "100" : "(none)");
    EXPECT_EQ(game.find("dishgame/record") != nullptr, c.record);
    EXPECT_EQ(played("gamerecord") - records, c.record ? 1 : 0);
    EXPECT_EQ(played("gameWin") - wins, c.won ? 1 : 0);
    EXPECT_EQ(game.saved("userdata0", easyBest), c.storedAfter);
    EXPECT_EQ(count("dishgame/result", "star-red") + count("dishgame/result", "star-grey"), 0) << "none on easy";
    EXPECT_TRUE(dishes.closeBtn->visible() && dishes.closeBtn->enable());
    if (c.won) keep(game, "dish-win.png");
  }
  EXPECT_EQ(game.saved("userdata0", bestStars), nullptr);
}

// On hard the red stars are the lives left, and the best count stays.
TEST_F(Dishes, OnHardTheStarsAreTheLivesLeft) {
  struct Case {
    int lost, stars, best;
  };
  // The best result comes first, so the later games with two stars and one show that a lower count
  // does not replace the stored 3.
  for (const auto& [lost, stars, best] : {Case{0, 3, 3}, {1, 2, 3}, {2, 1, 3}}) {
    SCOPED_TRACE(lost);
    DishGame& dishes = begin(hard);
    // Each Feed costs one life and is played first; the Test plates after it bring in the points
    // without which the game would be lost. The list is longer than needed, and the loop stops
    // when the game is over.
    std::vector<Plate> plan(lost, Plate::Feed);
    plan.resize(30, Plate::Test);
    for (const Plate plate : plan) {
      if (dishes.gameOver) break;
      taster->plate(plate);
    }
    taster->finish();
    game.advanceSeconds(1.5);  // the stars are in
    EXPECT_TRUE(dishes.isWin());
    EXPECT_EQ(dishes.life(), 3 - lost);
    EXPECT_EQ(count("dishgame/result", "star-red"), stars);
    EXPECT_EQ(count("dishgame/result", "star-grey"), 3 - stars);
    EXPECT_EQ(game.saved("userdata0", bestStars), best);
    EXPECT_GT(asInt(game.saved("userdata0", hardBest)), 0);
  }
}

// The game centre loads a store for each game, and reads the records back.
TEST_F(Dishes, FromTheGameCentreTheRecordsReachItsList) {
  DishGame& dishes = begin(easy, DishHost::Way::Centre);
  EXPECT_TRUE(dishes.fromCenter);
  // Three tested dishes at 100 each make the "300" read back below.
  for (int i = 0; i < 3; ++i) taster->plate(Plate::Test);
  taster->finish();
  // The dish game is the third entry of the list. Played on easy, it leaves the hard record at "0"
  // and no stars.
  const GameDataVO entry = DC::instance().getGameDatas()[2];
  EXPECT_TRUE(entry.isOpend);
  EXPECT_EQ(entry.resultEasy, "300");
  EXPECT_EQ(entry.resultHard, "0");
  EXPECT_EQ(entry.numStars, 0);

  // Holds on to the first store so that it can be asked for its textures after the restart has
  // replaced it.
  const auto firstStore = host->store;
  game.advanceSeconds(0.6);
  game.click("dishgame/result/restart");
  ASSERT_TRUE(game.advanceUntil([&] { return host->restarts > 0 && host->game && host->game->parent(); }, 5));
  EXPECT_FALSE(firstStore->hasTexture("dish1")) << "the game's own store goes with it";
  EXPECT_TRUE(host->store->hasTexture("dish1"));
  game.click("dishgame/closeBtn");
  ASSERT_TRUE(game.advanceUntil([&] { return !host->game; }, 2));
  EXPECT_EQ(host->closes, std::vector{false});
  EXPECT_EQ(DC::instance().getGameDatas()[2].resultEasy, "300");
}

// Taken away in the middle of play, the game leaves no clock, frame step or delayed call behind.
TEST_F(Dishes, DisposedInPlayTheClockFrameStepAndDelayedCallsStop) {
  // Taken before the game is opened, so whatever it creates has to be gone again for the counts to
  // match.
  const auto before = game.runtime().counters();
  DishGame& dishes = begin(hard);
  ASSERT_TRUE(taster->ready(5));
  taster->carry(5, taster->king());  // untested: a life, whose icon changes after 0.21 s
  EXPECT_EQ(dishes.life(), 2);
  // The game is read after it has been taken away, so a Ref must outlive its place on the display.
  const Ref<DishGame> held = host->game;
  // Counted while the change of the life icon is still waiting, so at least one delayed call is
  // there to be cancelled.
  const int delayed = Tweener::current().counts().delayedCalls;
  host->removeChild(host->game, true);
  EXPECT_TRUE(held->disposed());
  EXPECT_FALSE(held->clockRunning());
  EXPECT_LT(Tweener::current().counts().delayedCalls, delayed);
  const int ticks = held->totalTime;
  const int cuts = held->score();
  // 13 s is more than the 12 s in which a dish on the hard level spoils, so a countdown left
  // running would change the score.
  game.advanceSeconds(13);
  EXPECT_EQ(held->totalTime, ticks);
  EXPECT_EQ(held->score(), cuts) << "no dish spoils";
  EXPECT_FALSE(ShareView::instance().visible());
  const auto after = game.runtime().counters();
  for (const char* name : {"Dish", "Timer", "MovieClip"}) {
    // A type with no entry in the counters counts as 0, since at() throws for a key that is not
    // there.
    EXPECT_EQ(after.objects.contains(name) ? after.objects.at(name) : 0,
              before.objects.contains(name) ? before.objects.at(name) : 0)
        << name;
  }
}

// A store that lacks pictures: without "dish-table" its tiles take its place; without the emperor, the jar or
// the score board their areas are empty, and nothing lands there.
TEST(DishPictures, AStoreWithoutSomeOfThemGivesTilesAndEmptyAreas) {
  // The test builds its own Game instead of using the fixture, whose constructor starts the game
  // at once: the missing pictures have to be announced before start().
  Game game(Json::object_t{{"lastScene", "33"}});
  game.failOnMissingPictures({"dish-table", "dish-king-bg", "dish-jar", "scoreboard"});
  game.start();
  // Fills a store from the scene's folder except for the named pictures. A picture with an .xml
  // beside it is loaded as an atlas through that .xml, so the picture file itself is not queued a
  // second time.
  const auto storeWithout = [&](std::set<std::string> left) {
    auto store = make<AssetStore>();
    const std::string folder = "assets/module3/scene33";
    for (const auto& file : std::filesystem::directory_iterator(engine::testing::standInPack() / folder)) {
      const std::string stem = file.path().stem().string(), extension = file.path().extension().string();
      if (left.contains(stem)) continue;
      if (extension == ".xml") {
        store->enqueueAtlas(folder + "/" + stem);
      } else if (!std::filesystem::exists(std::filesystem::path(file.path()).replace_extension(".xml"))) {
        store->enqueue(folder + "/" + file.path().filename().string());
      }
    }
    store->loadQueue({});
    game.advanceFrames(2);
    return store;
  };
  struct Case {
    std::set<std::string> left;
    int tiles;
    bool areas;
  };
  for (const auto& [left, tiles, areas] :
       {Case{{"dish-table"}, 18, true}, Case{{"dish-king-bg", "dish-jar", "scoreboard"}, 0, false}}) {
    SCOPED_TRACE(*left.begin());
    const auto store = storeWithout(left);
    // Makes sure the load has finished and the picture is really left out; otherwise the checks
    // below would say nothing about a missing one.
    ASSERT_TRUE(store->hasTexture("dish1"));
    ASSERT_FALSE(store->hasTexture(*left.begin()));
    const auto dishes = game.host()->addChild(make<DishGame>(store));
    dishes->setName("dishgame");
    Taster taster(game, *dishes);
    taster.start(easy);
    const auto table = game.find<Sprite>("dishgame/table");
    int found = 0;
    for (const auto& child : table->children()) {
      // The tiles are told from the other children by their place: at the table's height and at a
      // multiple of 59 across. Eighteen of them reach 1062, enough to cover a width of 1024, which
      // seventeen would not.
      if (child->name() != "dish-table" && child->y() == 132 && std::fmod(child->x(), 59) == 0) ++found;
    }
    EXPECT_EQ(found, tiles);
    EXPECT_EQ(game.find("dishgame/table/dish-table") != nullptr, tiles == 0);
    EXPECT_EQ(dishes->kingArea.width > 0, areas);
    EXPECT_EQ(dishes->jarArea.width > 0, areas);
    // Carried to where the emperor and the jar would be: with no areas, it goes back to its slot.
    for (const Point to : {Point{894, 227}, Point{914, 648}}) {
      taster.carry(2, to);
      EXPECT_EQ(dishes->dishArr[2] == nullptr, areas);
      // Time for the played dish to shrink away and the next to arrive, or for an unplayed one to
      // go back to its slot.
      game.advanceSeconds(0.7);
    }
    // The dishes are carried untested, which costs a life at the emperor and at the jar whether
    // they are poisoned or not, so 3 - 2 leaves 1. Without the areas neither counts.
    EXPECT_EQ(dishes->life(), areas ? 1 : 3);
    // The game is disposed before its store is purged, as it shows pictures from that store.
    dishes->removeFromParent(true);
    store->purge();
  }
}

}  // namespace
}  // namespace app
