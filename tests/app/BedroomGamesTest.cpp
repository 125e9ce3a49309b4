/*
 * Plays the bedroom's clock and plaque games with simulated touches and checks what the player
 * would see and hear. A fixture starts the game and builds the bedroom; each game's own fixture
 * then opens its pop-up and counts its closing events. Tests move time on by frames or seconds, so
 * animations, locks and hints are checked at known moments. Results are read from the log of
 * played sounds, from named children of the pop-up and from its own state. Random draws that
 * decide a start must be queued before the pop-up that uses them opens or scrambles.
 */
#include <cstdlib>
#include <numbers>

#include "app/views/components/ElasticButton.h"
#include "engine/anim/Tween.h"
#include "engine/core/Random.h"
#include "engine/display/Canvas.h"
#include "tests/app/Bedroom.h"

namespace app {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double degree = pi / 180;

// Set BEDROOM_SCREENSHOTS to a folder to keep the pictures.
void keep(Game& game, const char* name) {
  if (const char* folder = std::getenv("BEDROOM_SCREENSHOTS"))
    game.screenshot(std::filesystem::path(folder) / name);
}

struct BedroomGames : ::testing::Test {
  // Counts the log's entries of that name, finished or not, by adding the comparison as 0 or 1.
  // The count runs from the start of the test, so tests compare it with an earlier reading or with
  // a known total.
  int played(const std::string& name) {
    int count = 0;
    for (const auto& entry : game.sounds().played()) count += entry.name == name;
    return count;
  }
  bool sounding(const std::string& name) {
    for (const auto& entry : game.sounds().played()) {
      if (entry.name == name && entry.sounding) return true;
    }
    return false;
  }

  // A returning player: a new one's guide holds every touch until its steps come.
  Game game{{{"lastScene", "41"}}};
  // The comma operator starts the game and takes it to the loading page before the bedroom is
  // built on it. This relies on the game being declared first, since members are initialised in
  // that order and destroyed in reverse.
  Bedroom bedroom{(game.start(), game.toLoadingPage(), game)};
};

// ---- the clock

struct ClockGame : BedroomGames {
  // The clock's wheel, in design points: the game stands at (50, 25).
  static constexpr double wheelY = 440;

  // The queued draw picks the starting hour: 0.5 gives 720, two o'clock, and 0.0 gives 360, one
  // o'clock. It has to be queued before the clock opens. One frame is run afterwards, which
  // matters to a test that counts frames.
  Ref<Clock> open(double draw = 0.5) {
    Random::current().queue({draw});
    clock = bedroom.openClock();
    clock->addEventListener(DurvanGame::GAME_OVER, counting(closes));
    clock->addEventListener(Clock::GOTO_BOOK, counting(links));
    game.advanceFrames();
    return clock;
  }
  // The hour hand, then the minute hand.
  Ref<DisplayObject> hand(const char* name) { return face()->getChildAt(std::string(name) == "min" ? 1 : 0); }
  // The raw pointer owns nothing: it is good for as long as the clock keeps the child.
  Sprite* face() { return static_cast<Sprite*>(childNamed(*clock, "face").get()); }
  Sprite* wheel() { return static_cast<Sprite*>(childNamed(*clock, "wheel").get()); }

  Ref<Clock> clock;
  int closes = 0, links = 0;
};

TEST_F(ClockGame, LeftwardStrokesSetFiveOClockShowThePanelAndTheNextButton) {
  open(0.5);
  // An hour is 360 units of this time, so the hour hand stands at a twelfth of it in degrees: 720
  // / 12 = 60, and at five o'clock 1800 / 12 = 150.
  EXPECT_EQ(clock->crtTime(), 720);  // two o'clock
  EXPECT_NEAR(hand("hour")->rotation(), 60 * degree, 1e-9);
  EXPECT_NEAR(hand("min")->rotation(), 0, 1e-9);
  double pulse = 1;
  // The pulse is over by the time the panel shows, so its largest scale is collected after each
  // frame instead of being read once.
  game.setAfterFrame([&] { pulse = std::max(pulse, face()->scaleX()); });
  winClock(game, *clock);
  EXPECT_TRUE(clock->ended);
  EXPECT_EQ(played("clockmatch"), 1);
  EXPECT_FALSE(sounding("clockroll"));
  EXPECT_FALSE(clock->isWin()) << "the panel comes after the face's pulse";
  ASSERT_TRUE(game.advanceUntil([&] { return childNamed(*clock, "info") != nullptr; }, 2.1));
  // The hook writes to a local variable while the fixture's game outlives the test body, so it is
  // taken out as soon as the peak is known.
  game.setAfterFrame({});
  EXPECT_NEAR(pulse, 1.5, 0.01);
  EXPECT_DOUBLE_EQ(face()->scaleX(), 1);
  EXPECT_TRUE(clock->isWin());
  EXPECT_EQ(clock->getChildAt(clock->numChildren() - 1).get(),
            static_cast<DisplayObject*>(clock->closeBtn.get()))
      << "the next button stays on top";
  game.advanceSeconds(0.6);
  EXPECT_DOUBLE_EQ(childNamed(*clock, "info")->alpha(), 1);
  keep(game, "clock-set.png");

  // The link area is (337, 8, 218, 93) of the text picture, which lies at (50 + 96 + 95, 25 + 42 + 82).
  const Point text{241, 149};
  // The area includes its left and top edges but not its right and bottom ones: x = 337 and y = 8
  // open the link, while x = 337 + 218 = 555 and y = 8 + 93 = 101 do not.
  for (const auto& [x, y, linked] : {std::tuple{337.0, 8.0, 1},
                                     {554.5, 100.5, 1},
                                     {555.0, 50.0, 0},
                                     {336.5, 50.0, 0},
                                     {400.0, 101.0, 0},
                                     {100.0, 200.0, 0}}) {
    const int before = links;
    game.tap(text.x + x, text.y + y);
    EXPECT_EQ(links - before, linked) << x << "," << y;
  }
  const double shownTime = clock->crtTime();
  game.drag({{740, wheelY}, {400, wheelY}});
  EXPECT_EQ(clock->crtTime(), shownTime) << "a set clock takes no more rolls";

  game.tap(50 + 870, 25 + 50);
  game.advanceSeconds(1);
  EXPECT_EQ(closes, 1);
}

TEST_F(ClockGame, ShortAndRightwardMovesRollNothingAndALongOneStopsAtExactlyFive) {
  open(0.5);
  game.press({700, wheelY});
  // A point of leftward travel adds one unit of time: 700 to 690 turns 720 into 730.
  game.move({690, wheelY});
  EXPECT_EQ(clock->crtTime(), 730);
  EXPECT_TRUE(sounding("clockroll"));
  const double laceX = wheel()->getChildAt(0)->x();
  game.move({689.2, wheelY});  // under a point, cut to nothing
  EXPECT_EQ(clock->crtTime(), 730);
  EXPECT_FALSE(sounding("clockroll"));
  EXPECT_DOUBLE_EQ(wheel()->getChildAt(0)->x(), laceX);
  game.move({720, wheelY});  // rightward
  EXPECT_EQ(clock->crtTime(), 730);
  EXPECT_FALSE(sounding("clockroll"));
  // Travel is measured from the previous move, even one that rolled nothing: from 720 to 700 is 20
  // points, so 730 becomes 750.
  game.move({700, wheelY});
  EXPECT_EQ(clock->crtTime(), 750);
  game.release({700, wheelY});
  EXPECT_FALSE(sounding("clockroll"));

  // Three strokes of 350 bring 750 to 1800 less 0: the last single move jumps past it.
  for (int stroke = 0; stroke < 2; ++stroke) game.drag({{740, wheelY}, {390, wheelY}});
  EXPECT_EQ(clock->crtTime(), 1450);
  // 1450 + 400 would be 1850, past the 1800 of five o'clock, yet the hands must stop at exactly
  // 150 and 0 degrees.
  game.drag({{740, wheelY}, {340, wheelY}});
  EXPECT_TRUE(clock->ended);
  EXPECT_NEAR(hand("min")->rotation(), 0, 1e-9);
  EXPECT_NEAR(hand("hour")->rotation(), 150 * degree, 1e-9);
  EXPECT_EQ(played("clockmatch"), 1);
  // Waiting on shows that a set clock neither repeats its sound nor drifts from the hour.
  game.advanceSeconds(3);
  EXPECT_EQ(played("clockmatch"), 1);
  EXPECT_NEAR(hand("hour")->rotation(), 150 * degree, 1e-9);
}

TEST_F(ClockGame, ADragRollsOnlyInsideItsAreaAndTheWheelWrapsWithinItsRanges) {
  open(0.0);  // one o'clock
  EXPECT_EQ(clock->crtTime(), 360);
  // Checked after each frame, so that a picture out of range for a moment between two moves is
  // caught too. A lace picture may lie from -1 to 2 of its widths, a word picture from -1 to 1.
  game.setAfterFrame([&] {
    for (int i = 0; i < wheel()->numChildren(); ++i) {
      const auto picture = wheel()->getChildAt(i);
      const double width = picture->width() == Clock::LACE_WIDTH ? Clock::LACE_WIDTH : Clock::WORD_WIDTH;
      const double repeats = width == Clock::LACE_WIDTH ? 3 : 2;
      EXPECT_GE(picture->x(), -width) << i;
      EXPECT_LE(picture->x(), (repeats - 1) * width) << i;
    }
  });
  game.press({700, wheelY});
  game.move({650, wheelY});
  EXPECT_EQ(clock->crtTime(), 410);
  game.move({600, 560});  // below the area: the wheel stays
  EXPECT_EQ(clock->crtTime(), 410);
  game.move({550, 560});
  EXPECT_EQ(clock->crtTime(), 410);
  // The moves below the area rolled nothing but still shifted the reference point: from 550 to 500
  // adds 50 and gives 460. Measured from 650, the last point inside, it would have been 560.
  game.move({500, wheelY});  // back inside, still armed
  EXPECT_EQ(clock->crtTime(), 460);
  game.release({500, wheelY});
  for (int stroke = 0; stroke < 3; ++stroke) {
    std::vector<Point> path;
    // Steps of 7 points make 60 moves of each 420-point stroke, taking the wheel past its wrapping
    // points in small amounts. The total of 460 + 1260 = 1720 stays under 1800, so the clock is
    // not set midway.
    for (double x = 760; x >= 340; x -= 7) path.push_back({x, wheelY});
    game.drag(path);
  }
  EXPECT_EQ(clock->crtTime(), 460 + 3 * 420);
  game.setAfterFrame({});
}

TEST_F(ClockGame, TheHintComesAtFrame150GoesAtTheFirstRollAndNotFromTheFifthOpening) {
  Random::current().queue({0.5});
  // Opened directly because the fixture's helper runs a frame of its own, which would shift the
  // count to 150 by one.
  clock = bedroom.openClock();
  game.advanceFrames(149);
  EXPECT_EQ(childNamed(*clock, "hint"), nullptr);
  game.advanceFrames();
  const auto hint = std::dynamic_pointer_cast<Sprite>(childNamed(*clock, "hint"));
  ASSERT_NE(hint, nullptr);
  // The hint lies on top of the clock, so it must let touches through to the wheel below.
  EXPECT_FALSE(hint->touchable());
  EXPECT_EQ(clock->getChildAt(clock->numChildren() - 1), hint);
  keep(game, "clock-hinted.png");
  const auto finger = hint->getChildAt(1);
  std::vector<double> xs;
  for (int frame = 0; frame < 41; ++frame) {
    game.advanceFrames();
    xs.push_back(finger->x());
    if (frame == 5) {
      EXPECT_DOUBLE_EQ(finger->scaleX(), 0.8);
    }
    if (frame == 25) {
      EXPECT_DOUBLE_EQ(finger->scaleX(), 1);
    }
  }
  // The finger goes left by 95 points over 19 frames, pressed to 0.8 of its size, then right by
  // 100 over the next 20 at full size.
  EXPECT_DOUBLE_EQ(xs[0], 530);
  EXPECT_DOUBLE_EQ(xs[19], 435);
  EXPECT_DOUBLE_EQ(xs[39], 535);
  game.drag({{700, 440}, {650, 440}});
  game.advanceFrames();
  EXPECT_EQ(childNamed(*clock, "hint"), nullptr);
  EXPECT_TRUE(hint->disposed());

  // Openings 2 to 4 still have it; the fifth does not.
  for (int opening = 2; opening <= 5; ++opening) {
    // Each round builds a new clock, so the number of openings has to be remembered outside the
    // clock itself.
    PopUpManager::current().removePopUp(clock, true);
    clock = bedroom.openClock();
    game.advanceFrames(151);
    EXPECT_EQ(childNamed(*clock, "hint") != nullptr, opening <= 4) << opening;
  }
}

// ---- the plaque

struct Plaque : BedroomGames {
  Ref<TwisterGame> open() {
    plaque = bedroom.openPlaque();
    plaque->addEventListener(DurvanGame::GAME_OVER, counting(closes));
    return plaque;
  }
  void playing() {
    open();
    // The close button appears when the scramble ends, which is also when input starts to count. A
    // failed assertion here leaves just this helper; the calling test runs on.
    ASSERT_TRUE(game.advanceUntil([&] { return plaque->closeBtn != nullptr; }, 10));
  }
  // The tiles in cell order, by identity. Several tiles carry the same character, so comparing
  // texts alone would miss some moves.
  std::vector<Block*> cells() {
    std::vector<Block*> shown;
    for (const auto& block : plaque->blocks()) shown.push_back(block.get());
    return shown;
  }
  std::string characters() {
    std::string shown;
    for (const auto& block : plaque->blocks()) shown += block->text;
    return shown;
  }
  // Two fingers moving together in one event, at angles from finger 1 to finger 0, about a point of the
  // plaque.
  void fingersAt(Point centre, double angle, TouchPhase phase = TouchPhase::Moved, double radius = 40) {
    const Point c = Bedroom::onPlaque(centre);
    // The radius is added after the centre has been converted, so it is in the game's touch
    // points. The fingers sit on opposite sides of the centre, which makes the line from finger 1
    // to finger 0 point exactly along the angle.
    const Point offset{radius * std::cos(angle), radius * std::sin(angle)};
    game.touch({{0, phase, {c.x + offset.x, c.y + offset.y}}, {1, phase, {c.x - offset.x, c.y - offset.y}}});
  }

  Ref<TwisterGame> plaque;
  int closes = 0;
};

// Where each cell's tile goes in a quarter turn of each square.
TEST_F(Plaque, EachSquareTurnsItsFourCellsBothWays) {
  playing();
  // Cells are numbered by rows, and each ring lists a square's cells clockwise from its top left.
  // The last four turns undo the first four in reverse order, so each square is tried both ways.
  for (const auto& [area, clockwise, ring] : {std::tuple{0, true, std::array{0, 1, 4, 3}},
                                              {1, true, std::array{1, 2, 5, 4}},
                                              {2, false, std::array{3, 4, 7, 6}},
                                              {3, false, std::array{4, 5, 8, 7}},
                                              {3, true, std::array{4, 5, 8, 7}},
                                              {2, true, std::array{3, 4, 7, 6}},
                                              {1, false, std::array{1, 2, 5, 4}},
                                              {0, false, std::array{0, 1, 4, 3}}}) {
    const auto before = cells();
    const int sounds = played("twisting");
    twistSquare(game, area, clockwise);
    EXPECT_EQ(played("twisting"), sounds + 1);
    // A turn locks input for 0.6 s; 0.7 s lets the tiles settle and the next turn be accepted.
    game.advanceSeconds(0.7);
    const auto after = cells();
    for (int i = 0; i < 4; ++i) {
      // A clockwise turn moves a tile one place along the ring, for square 0 from 0 to 1, 1 to 4,
      // 4 to 3 and 3 to 0. Adding 3 modulo 4 is one place back without a negative index.
      const int to = ring[(i + (clockwise ? 1 : 3)) % 4];
      EXPECT_EQ(after[to], before[ring[i]]) << "square " << area << (clockwise ? " cw " : " ccw ") << ring[i];
      EXPECT_EQ(after[to]->index(), static_cast<unsigned>(to));
    }
    for (int cell = 0; cell < 9; ++cell) {
      if (std::ranges::find(ring, cell) == ring.end()) {
        EXPECT_EQ(after[cell], before[cell]) << cell;
      }
    }
    EXPECT_DOUBLE_EQ(after[ring[0]]->x(), ring[0] % 3 * Block::GAP) << "glided home";
  }
}

TEST_F(Plaque, ScrambledFrom3sTakesInputFrom9sAndWhenSolvedTurnsItsHaloAndFlips) {
  open();
  const double opened = game.seconds();
  game.advanceSeconds(2.9);
  EXPECT_EQ(characters(), "新日苟新日日新日又");
  EXPECT_EQ(played("twisting"), 0);
  game.advanceSeconds(0.2);
  EXPECT_EQ(played("twisting"), 1);
  EXPECT_GE(childNamed(*plaque, "outline")->bounds().width, 318);
  game.advanceSeconds(5.6);  // 8.7 s
  // Ten turns fill the 6 s from 3 s to 9 s, 0.6 s each. The tenth starts at about 3 + 9 * 0.6 =
  // 8.4 s, so it has been heard by 8.7 s while the scramble is still running.
  EXPECT_EQ(played("twisting"), 10);
  EXPECT_EQ(plaque->closeBtn, nullptr);
  twistSquare(game, 0, true);
  EXPECT_EQ(played("twisting"), 10) << "no input while scrambling";
  ASSERT_TRUE(game.advanceUntil([&] { return plaque->closeBtn != nullptr; }, 0.5));
  EXPECT_NEAR(game.seconds() - opened, 9, 0.1);
  EXPECT_EQ(childNamed(*plaque, "hintButton") != nullptr, true);

  winPlaque(game, *plaque);
  EXPECT_TRUE(plaque->isWin());
  EXPECT_EQ(played("twistermatch"), 1);
  const auto halo = childNamed(*plaque, "halo");
  ASSERT_NE(halo, nullptr);
  // The first child is drawn behind the others, so the halo shines from behind the tiles.
  EXPECT_EQ(plaque->getChildAt(0), halo);
  EXPECT_EQ((Point{halo->x(), halo->y()}), (Point{158, 158}));
  const int twists = played("twisting");
  twistSquare(game, 0, true);
  EXPECT_EQ(played("twisting"), twists) << "a solved plaque turns no more";
  // The flip narrows the holder, swaps the tiles for the word while it is thin, then widens it
  // again. Touches are off until it is back at full width.
  ASSERT_TRUE(game.advanceUntil([&] { return bedroom.holder->scaleX() < 0.99; }, 2)) << "no flip";
  EXPECT_FALSE(plaque->touchable());
  ASSERT_TRUE(game.advanceUntil([&] { return childNamed(*plaque, "plaque-word") != nullptr; }, 0.6));
  EXPECT_FALSE(childNamed(*plaque, "tiles")->visible());
  EXPECT_FALSE(halo->visible());
  EXPECT_FALSE(childNamed(*plaque, "hintButton")->visible());
  game.advanceSeconds(0.6);
  EXPECT_DOUBLE_EQ(bedroom.holder->scaleX(), 1);
  EXPECT_TRUE(plaque->touchable());
  keep(game, "plaque-flipped.png");
  game.tap(Bedroom::onPlaque({550, -130}).x, Bedroom::onPlaque({550, -130}).y);
  game.advanceSeconds(1);
  EXPECT_EQ(closes, 1);
}

TEST_F(Plaque, TwistsThatTurnNothing) {
  playing();
  const auto before = cells();
  // Waits longer than a turn takes before comparing, so that a turn begun by mistake would show.
  // The 10 sounds are the scramble's own.
  const auto unchanged = [&](const char* what) {
    game.advanceSeconds(0.7);
    EXPECT_EQ(cells(), before) << what;
    EXPECT_EQ(played("twisting"), 10) << what;
  };
  game.twoFingerTwist(Bedroom::onPlaque({158, 158}), 200, pi / 2, 6);
  unchanged("fingers in no common square");
  // The line between the fingers swings by about 64 degrees here, far beyond the 10 a turn needs,
  // so it is the resting finger that prevents the turn.
  game.twoFingers(Bedroom::onPlaque({40, 79}), Bedroom::onPlaque({120, 79}), Bedroom::onPlaque({40, 79}),
                  Bedroom::onPlaque({79, 160}));
  unchanged("one finger resting");
  game.twoFingerTwist(Bedroom::onPlaque({79, 79}), 60, 9 * degree, 3);
  unchanged("under 10 degrees");
  // Lifted and twisted again: each grab measures afresh.
  game.twoFingerTwist(Bedroom::onPlaque({79, 79}), 60, 8 * degree, 2);
  // Starts at the 8 degrees where the first twist ended. If the angle carried over from one grab
  // to the next, the sum of 16 degrees would turn the square.
  game.twoFingerTwist(Bedroom::onPlaque({79, 79}), 60, 8 * degree, 2, 8 * degree);
  unchanged("two twists of 8 degrees");
}

TEST_F(Plaque, FingersOnTheCentreTileGrabSquareZeroAndTheSeamAndFastTwistsKeepTheirSense) {
  playing();
  const auto turnedAs = [&](int area, bool clockwise, const std::vector<Block*>& before) {
    // The square's top left cell: areas 0, 1, 2 and 3 give 0, 1, 3 and 4. For area 3 the ring is
    // 4, 5, 8, 7, and after a clockwise turn the tile from 4 is in 5.
    const int s = area / 2 * 3 + area % 2;
    const std::array ring{s, s + 1, s + 4, s + 3};
    const auto after = cells();
    return after[ring[clockwise ? 1 : 3]] == before[ring[0]];
  };
  auto before = cells();
  game.twoFingerTwist(Bedroom::onPlaque({158, 158}), 25, pi / 3, 5);
  EXPECT_TRUE(turnedAs(0, true, before)) << "the centre tile lies in every square; the first wins";
  const auto outline = childNamed(*plaque, "outline")->bounds();
  EXPECT_NEAR(outline.x + outline.width / 2, -81 + 159, 0.01) << "square 0's outline";
  game.advanceSeconds(0.7);

  // Across the left-pointing direction, both ways.
  for (const auto& [start, turn, clockwise] :
       {std::tuple{pi - 3 * degree, 12 * degree, true}, {-pi + 3 * degree, -12 * degree, false}}) {
    // The direction passes 180 degrees here, where an angle jumps to -180. From 177 to 189 degrees
    // is a clockwise turn of 12, but a plain difference of the wrapped angles would be -348 and
    // turn the square the wrong way.
    before = cells();
    fingersAt({237, 237}, start, TouchPhase::Began);
    fingersAt({237, 237}, start + turn / 12);  // the grab
    fingersAt({237, 237}, start + turn / 2);
    EXPECT_EQ(cells(), before) << "5 degrees";
    // The first move makes the grab, at 1 degree past the start. The halfway point at 6 is thus 5
    // degrees on, too little, and the end at 12 is 11 degrees on, enough to turn.
    fingersAt({237, 237}, start + turn);
    EXPECT_TRUE(turnedAs(3, clockwise, before)) << start;
    fingersAt({237, 237}, start + turn, TouchPhase::Ended);
    game.advanceSeconds(0.7);
  }

  // 50 and 100 degrees in one event.
  for (const double turn : {50 * degree, 100 * degree, -100 * degree, 179 * degree}) {
    // A single large step must keep its sense as long as it is under half a turn; 179 degrees is
    // just short of the point where the shorter way round would be the other one.
    before = cells();
    fingersAt({237, 79}, 0, TouchPhase::Began);
    fingersAt({237, 79}, 0.01);
    fingersAt({237, 79}, 0.01 + turn);
    EXPECT_TRUE(turnedAs(1, turn > 0, before)) << turn / degree;
    fingersAt({237, 79}, 0.01 + turn, TouchPhase::Ended);
    game.advanceSeconds(0.7);
  }
}

// Turns from the solved order to another in which every cell shows its character, by tile.
std::vector<std::pair<int, bool>> toEqualCharactersSwapped() {
  // A state has one digit per cell, the number of the tile lying there. Swapping tiles 0 and 3,
  // which show the same character, gives 312045678.
  const std::string identity = "012345678";
  return searchTurns(identity, [&](const std::string& state) {
    for (int cell = 0; cell < 9; ++cell) {
      if (std::string(TwisterGame::dataArr[cell]) != TwisterGame::dataArr[state[cell] - '0']) return false;
    }
    // The solved order passes the character check as well, so it is excluded; otherwise the search
    // could end with no turns at all.
    return state != identity;
  });
}

TEST_F(Plaque, AScrambleThatEndsSolvedWaitsForATurnAndEqualCharactersSwappedWin) {
  // Five turns there and back: the scramble ends where it began.
  for (int pair = 0; pair < 5; ++pair) Random::current().queue({0.1, 0.1, 0.1, 0.9});
  playing();
  const auto home = cells();
  EXPECT_EQ(characters(), "新日苟新日日新日又");
  // The plaque already reads as solved, yet time alone must not win it: the check follows a
  // player's turn.
  game.advanceSeconds(2);
  EXPECT_FALSE(plaque->isOver);
  EXPECT_FALSE(plaque->isWin());

  const auto plan = toEqualCharactersSwapped();
  // With an empty plan the loop below would turn nothing and prove nothing.
  ASSERT_FALSE(plan.empty());
  for (std::size_t i = 0; i < plan.size(); ++i) {
    EXPECT_FALSE(plaque->isOver) << "after " << i << " turns";
    twistSquare(game, plan[i].first, plan[i].second);
    game.advanceSeconds(0.7);
  }
  EXPECT_EQ(characters(), "新日苟新日日新日又");
  // The characters match the solved text while the tiles lie differently, so the win depends on
  // what the cells show and not on which tile is where.
  EXPECT_NE(cells(), home);
  EXPECT_TRUE(plaque->isOver);
  for (const auto& block : plaque->blocks()) EXPECT_TRUE(block->matched);
}

TEST_F(Plaque, InputIsIgnoredWhileATurnLocksOrTheAnswerShows) {
  playing();
  twistSquare(game, 0, true);
  twistSquare(game, 1, true);  // within the 0.6 s
  EXPECT_EQ(played("twisting"), 11);
  game.advanceSeconds(0.7);

  const Point hint = Bedroom::onPlaque({-120, -50});
  game.tap(hint.x, hint.y);
  ASSERT_TRUE(game.advanceUntil([&] { return childNamed(*plaque, "answer") != nullptr; }, 1.5));
  EXPECT_DOUBLE_EQ(plaque->blocks()[0]->alpha(), 0.5);
  twistSquare(game, 0, true);
  EXPECT_EQ(played("twisting"), 11) << "the answer shows";
  // A second tap while the answer shows must not add another one, hence the count of children by
  // that name.
  game.tap(hint.x, hint.y);
  game.advanceSeconds(1.3);
  int answers = 0;
  for (int i = 0; i < plaque->numChildren(); ++i) answers += plaque->getChildAt(i)->name() == "answer";
  EXPECT_EQ(answers, 1);
  ASSERT_TRUE(game.advanceUntil([&] { return childNamed(*plaque, "answer") == nullptr; }, 1.5));
  EXPECT_DOUBLE_EQ(plaque->blocks()[0]->alpha(), 1);
  twistSquare(game, 0, true);
  EXPECT_EQ(played("twisting"), 12);
}

TEST_F(Plaque, TheIdleHintTwistsOverSquareZeroUntilTheFirstTurn) {
  playing();
  // Counted from the frame in which input opened, where the helper stops.
  game.advanceFrames(149);
  EXPECT_EQ(childNamed(*plaque, "hint"), nullptr);
  game.advanceFrames();
  const auto hint = childNamed(*plaque, "hint");
  ASSERT_NE(hint, nullptr);
  // The hint is added hidden and shows a little later, so its presence and its visibility are
  // checked apart.
  EXPECT_FALSE(hint->visible());
  game.advanceFrames(10);
  EXPECT_TRUE(hint->visible());
  const auto finger = std::static_pointer_cast<Sprite>(hint)->getChildAt(1);
  EXPECT_NEAR(finger->rotation(), 30 * degree, 1e-9);
  EXPECT_DOUBLE_EQ(finger->scaleX(), 0.8);
  game.advanceFrames(30);
  EXPECT_DOUBLE_EQ(finger->scaleX(), 1);
  twistSquare(game, 0, true);
  game.advanceFrames();
  EXPECT_EQ(childNamed(*plaque, "hint"), nullptr);
}

TEST_F(Plaque, AClosingDuringTheHaloLetsTheHostsShrinkComplete) {
  open();
  // The scene's close of a solved plaque: a shrink about the screen's centre, then away.
  plaque->addEventListener(DurvanGame::GAME_OVER, unowned([&] {
                             // The plaque's flip scales the same holder. A flip still due after
                             // the close would compete with this shrink, whose completion is what
                             // removes the pop-up.
                             tween(bedroom.holder, 1).scale(0.1).onComplete(unowned([&] {
                               PopUpManager::current().removePopUp(bedroom.holder, true);
                             }));
                           }));
  winPlaque(game, *plaque);
  const Point next = Bedroom::onPlaque({550, -130});
  game.tap(next.x, next.y);
  ASSERT_TRUE(game.advanceUntil([&] { return closes == 1; }, 1.5));
  ASSERT_TRUE(game.advanceUntil([&] { return bedroom.holder->stage() == nullptr; }, 3)) << "the modal stays";
  EXPECT_TRUE(plaque->disposed());
  EXPECT_EQ(childNamed(*plaque, "plaque-word"), nullptr) << "no flip after the close";
  game.advanceSeconds(2);
  // Nothing may go on animating a holder that has been removed.
  EXPECT_EQ(game.runtime().counters().tweens, 0);
}

TEST_F(Plaque, OutlinedAsThePlayerSeesIt) {
  playing();
  game.twoFingerTwist(Bedroom::onPlaque({237, 237}), 60, 4 * degree, 2);
  fingersAt({237, 237}, 0, TouchPhase::Began);
  // 0.05 radians is just under 3 degrees: enough to grab the square and show its outline, too
  // little to turn it.
  fingersAt({237, 237}, 0.05);
  keep(game, "plaque-outlined.png");
  const Pixels shot = game.screenshot();
  // The outline's right edge, past the tiles: light blue on the brown background.
  const Point edge = Bedroom::onPlaque({395, 300});
  const Rgba pixel = shot.at(static_cast<int>(edge.x), static_cast<int>(edge.y));
  // The channels are cast to int so that a failure prints numbers and not characters.
  EXPECT_GT(pixel.b, pixel.r) << int(pixel.r) << "," << int(pixel.g) << "," << int(pixel.b);
  fingersAt({237, 237}, 0.05, TouchPhase::Ended);
}

}  // namespace
}  // namespace app
