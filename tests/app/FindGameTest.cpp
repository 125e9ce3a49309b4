/*
 * Plays the hidden-object game through real touches and frames: a drum, a flute and a cricket have
 * to be found, and each travels to its outline. Three things are kept apart throughout: the tap
 * that finds a thing, its arrival on the outline, which raises checkCount, and the win, which
 * comes only with the third arrival. Hints depend on the game's own frame count, so the tests step
 * to the exact frame before and after a change. The fixture opens games through the library and
 * records whether each was won at the moment it closed.
 */
#include "app/views/components/ElasticButton.h"
#include "tests/app/Library.h"

namespace app {
namespace {

struct FindGames : ::testing::Test {
  int played(const std::string& name) { return timesPlayed(game, name); }
  Ref<FindGame> open() {
    findGame = library.openFindGame();
    // The win is read inside the event, so wonAtClose tells how things stood at the moment of
    // closing. `closes` runs on over several games of one test, and open() does not reset it.
    findGame->addEventListener(DurvanGame::GAME_OVER, {findGame.get(), [this] {
                                                         ++closes;
                                                         wonAtClose = findGame->isWin();
                                                       }});
    return findGame;
  }
  void tapAt(Point at) { game.tap(at.x, at.y); }
  Ref<Image> thing(const char* name) { return game.find<Image>(std::string("host/findGame/") + name); }

  // A returning player on a module's loading page, so nothing but the game takes the touches.
  Game game{{{"lastScene", "41"}}};
  // Runs in member order: `game` exists already, is started, is brought to the loading page, and
  // only then is handed to the library.
  Library library{(game.start(), game.toLoadingPage(), game)};
  Ref<FindGame> findGame;
  int closes = 0;
  bool wonAtClose = false;
};

TEST_F(FindGames, TheGeneralHintBlinksForFourSecondsAndTheHintsOfWhatIsStillHiddenComeAt14) {
  open();
  const auto general = findGame->hint(0);
  ASSERT_NE(general, nullptr);
  EXPECT_FALSE(general->touchable());
  EXPECT_DOUBLE_EQ(general->alpha(), 1);
  std::vector<double> alphas;
  // One alpha value per frame. Each step is 0.05, so 20 frames lead from 1 down to 0 and 20 more
  // back to 1, which makes the cycle 40 frames long.
  while (findGame->count() < 40) {
    game.advanceFrames();
    alphas.push_back(general->alpha());
  }
  EXPECT_NEAR(alphas[0], 0.95, 1e-9);
  EXPECT_DOUBLE_EQ(alphas[19], 0) << "falling first, to 0";
  EXPECT_NEAR(alphas[20], 0.05, 1e-9);
  EXPECT_DOUBLE_EQ(alphas[39], 1);

  // The drum found early never gets its hint.
  tapAt(FindGame::rattleDrumStart.center());
  // Stops on the last frame on which the general hint may still stand; the single frame after it
  // must remove it. Going by the count keeps this right whatever the tap on the drum has cost in
  // frames.
  game.advanceFrames(FindGame::GENERAL_HINT_UNTIL - 1 - findGame->count());
  EXPECT_EQ(findGame->hint(0), general);
  game.advanceFrames();
  EXPECT_EQ(findGame->hint(0), nullptr);
  EXPECT_TRUE(general->disposed());

  // The same edge for the item hints: none one frame early, all that are due on the frame itself.
  game.advanceFrames(FindGame::ITEM_HINTS_AT - 1 - findGame->count());
  for (int slot = 1; slot < 4; ++slot) EXPECT_EQ(findGame->hint(slot), nullptr) << slot;
  game.advanceFrames();
  EXPECT_EQ(findGame->hint(1), nullptr) << "the drum is found";
  // Slot 2 is the flute and slot 3 the cricket. With n children they sit at n - 2 and n - 1, above
  // everything else.
  for (const auto& [slot, at] : {std::pair{2, Point{647, 477}}, {3, Point{808, 512}}}) {
    const auto shown = findGame->hint(slot);
    ASSERT_NE(shown, nullptr) << slot;
    EXPECT_EQ(shown->position(), at);
    EXPECT_FALSE(shown->touchable());
    EXPECT_EQ(findGame->getChildIndex(shown), findGame->numChildren() - (4 - slot)) << "on top";
  }
  // Ten steps of 0.05 from full alpha give 0.5, halfway through the first fall.
  game.advanceFrames(10);
  EXPECT_NEAR(findGame->hint(2)->alpha(), 0.5, 1e-9);
  keepLibraryShot(game, "find-hints.png");

  // Found now, its hint goes with the tap.
  tapAt(FindGame::fluteStart.center());
  EXPECT_EQ(findGame->hint(2), nullptr);

  // Every visit has them: no counter limits them.
  game.tap(950, 60);
  ASSERT_TRUE(game.advanceUntil([&] { return closes == 1; }, 2));
  findGame->removeFromParent(true);
  // Each round leaves without finding anything, so all three hints are due again after the same
  // number of frames.
  for (int visit = 0; visit < 5; ++visit) {
    open();
    game.advanceFrames(FindGame::ITEM_HINTS_AT);
    for (int slot = 1; slot < 4; ++slot) EXPECT_NE(findGame->hint(slot), nullptr) << visit << " " << slot;
    findGame->removeFromParent(true);
  }
}

TEST_F(FindGames, TheDrumAndTheFluteComeOutOnceAndSettleOnTheirOutlines) {
  open();
  const auto drum = thing("drum");
  ASSERT_NE(drum, nullptr);
  EXPECT_FALSE(drum->visible());
  EXPECT_DOUBLE_EQ(drum->width(), 36);
  EXPECT_DOUBLE_EQ(thing("flute")->width(), 40);

  // Where a touch ends counts, wherever it began; the drum's rectangle is tested first.
  for (const auto& [at, found] : {std::pair{Point{308.9, 250}, 0},
                                  {Point{340, 250}, 0},
                                  {Point{320, 306}, 0},
                                  {Point{650.9, 490}, 0},
                                  {Point{693, 490}, 0},
                                  {Point{670, 516}, 0}}) {
    // Each point misses a rectangle by one edge. On the left 308.9 is out while the drag below
    // ends at 309 and counts; on the right 693 is out and 692.9 is in. Left edges therefore belong
    // to the rectangle, right and bottom ones do not.
    tapAt(at);
    EXPECT_EQ(played("drum") + played("flute"), found) << at.x << "," << at.y;
  }
  // The slide begins far from the drum and only its last point lies on it, which is enough.
  game.drag({{500, 600}, {420, 400}, {309, 211}});
  EXPECT_EQ(played("drum"), 1);
  EXPECT_TRUE(drum->visible());
  EXPECT_EQ(findGame->getChildIndex(drum), findGame->numChildren() - 1) << "brought to the front";
  game.advanceSeconds(0.5);
  EXPECT_DOUBLE_EQ(drum->scaleX(), 1);
  EXPECT_EQ(drum->position(), (Point{326, 291})) << "it grows from its top-left corner";

  tapAt({692.9, 515.9});
  EXPECT_EQ(played("flute"), 1);
  // Both things have left their hiding places, so tapping there again must not start a second
  // find.
  for (const Point again : {FindGame::rattleDrumStart.center(), FindGame::fluteStart.center()}) tapAt(again);
  EXPECT_EQ(played("drum"), 1) << "found once only";
  EXPECT_EQ(played("flute"), 1);

  // checkCount rises on arrival and not on the tap, so the outline positions can be compared only
  // from here on.
  ASSERT_TRUE(game.advanceUntil([&] { return findGame->checkCount() == 2; }, 3));
  for (const auto& [name, outline, width] :
       {std::tuple{"drum", Point{133, 23}, 90.0}, {"flute", Point{35, 9}, 90.0}}) {
    EXPECT_EQ(thing(name)->position(), outline) << name;
    EXPECT_NEAR(thing(name)->width(), width, 1e-9) << name;
  }
  // The outlines fade after the arrival, hence the extra second before their alpha is read.
  game.advanceSeconds(1);
  EXPECT_DOUBLE_EQ(thing("drum-shadow")->alpha(), 0);
  EXPECT_DOUBLE_EQ(thing("flute-shadow")->alpha(), 0);
  EXPECT_FALSE(findGame->isWin());
}

TEST_F(FindGames, TheCricketHopsOntoItsOutlineInThreeRunsAndOnlyTheSettlingWins) {
  open();
  tapAt(FindGame::rattleDrumStart.center());
  tapAt(FindGame::fluteStart.center());
  ASSERT_TRUE(game.advanceUntil([&] { return findGame->checkCount() == 2; }, 3));
  const auto small = game.find<MovieClip>("host/findGame/bugS");
  ASSERT_NE(small, nullptr);
  EXPECT_FALSE(small->isPlaying());
  EXPECT_EQ(small->currentFrame(), 0);
  tapAt({831, 510});
  EXPECT_EQ(played("bug"), 1);
  EXPECT_TRUE(small->isPlaying());
  tapAt({831, 510});
  EXPECT_EQ(played("bug"), 1) << "it takes one tap";

  std::vector<Point> runs;
  Ref<MovieClip> big;
  // Notes the big clip's place whenever it shows its first frame, skipping repeats of the same
  // place. That yields the start of each run: -255, -90 and 75, each 165 further right.
  game.setAfterFrame([&] {
    if (!big) big = game.find<MovieClip>("host/findGame/bugB");
    if (big && big->currentFrame() == 0 && (runs.empty() || runs.back() != big->position()))
      runs.push_back(big->position());
  });
  ASSERT_TRUE(game.advanceUntil([&] { return big != nullptr; }, 2));
  EXPECT_TRUE(small->disposed());
  EXPECT_EQ(findGame->getChildIndex(big), findGame->numChildren() - 1);
  // The cricket is still on its way.
  ASSERT_TRUE(game.advanceUntil([&] { return findGame->jumpCount() == 3 && big->currentFrame() >= 4; }, 2));
  // jumpCount has already reached 3 while the last run is still under way, so it cannot serve as
  // the sign of a win.
  EXPECT_EQ(findGame->checkCount(), 2);
  EXPECT_FALSE(findGame->isWin());
  keepLibraryShot(game, "find-cricket-jumping.png");
  tapAt({big->x() + 100, big->y() + 60});  // the big clip takes no tap
  ASSERT_TRUE(game.advanceUntil([&] { return findGame->isWin(); }, 3));
  // The hook refers to locals of this test, and `game` outlives them, so it has to be cleared
  // before they go.
  game.setAfterFrame({});
  EXPECT_EQ(runs, (std::vector<Point>{{-255, -32}, {-90, -32}, {75, -32}}));
  EXPECT_EQ(findGame->jumpCount(), 3);
  EXPECT_EQ(big->currentFrame(), big->numFrames() - 1);
  game.advanceSeconds(1);
  EXPECT_EQ(big->currentFrame(), big->numFrames() - 1) << "it stays on the outline";
  EXPECT_EQ(findGame->checkCount(), 3);
  keepLibraryShot(game, "find-won.png");

  // The next button closes the won game.
  game.advanceSeconds(1);
  game.tap(950, 60);
  ASSERT_TRUE(game.advanceUntil([&] { return closes == 1; }, 2));
  EXPECT_TRUE(wonAtClose);
}

TEST_F(FindGames, AllFoundInARowWinOnlyOnceTheLastHasSettledAndAnEarlyCloseIsNoWin) {
  open();
  // The cricket goes first here, the reverse of the test above: no order of finding is required.
  tapAt({831, 510});
  tapAt(FindGame::fluteStart.center());
  tapAt(FindGame::rattleDrumStart.center());
  EXPECT_FALSE(findGame->isWin()) << "the win waits for the settling";
  // Closes while all three are still on their way, so the game ends with everything found but
  // nothing won.
  game.tap(950, 60);
  ASSERT_TRUE(game.advanceUntil([&] { return closes == 1; }, 2));
  EXPECT_FALSE(wonAtClose);
  EXPECT_FALSE(findGame->isWin());

  findGame->removeFromParent(true);
  // A fresh game after the early close starts from nothing: the full count of 3 is reached by its
  // own finds.
  open();
  winFindGame(game, *findGame);
  EXPECT_EQ(findGame->checkCount(), 3);
}

}  // namespace
}  // namespace app
