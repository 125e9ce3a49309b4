/*
 * Tests the lookup of the scene's hint texts and the puzzle of four robes that are dragged to
 * their own slots, whose bar shows some of these texts. The robes stand at home until activate()
 * moves them to a drawn arrangement in which none is at home; from then on drags swap them, and
 * ready() is false while they move. Robe r is matched when slotOf(r) is r, and no two robes share
 * a slot. Positions, signs, sounds and the bar are read from the running game, so the tests check
 * what a player would see and hear.
 */
#include <set>

#include "app/models/SOService.h"
#include "app/sound/SoundAssets.h"
#include "app/views/module1/ClothPuzzle.h"
#include "app/views/module1/Hint12.h"
#include "engine/core/Random.h"
#include "engine/display/TextField.h"
#include "tests/app/Scene12.h"

namespace app {
namespace {

// Set SCENE12_SCREENSHOTS to a folder to keep the pictures.
void keep(Game& game, const char* name) {
  if (const char* folder = std::getenv("SCENE12_SCREENSHOTS"))
    game.screenshot(std::filesystem::path(folder) / name);
}

TEST(Hint12, EveryTextOfThePackIsThereAndNoTwoAreAlike) {
  Game game{{{"lastScene", "11"}}};
  const auto store = loadScene12(game);
  // Nine single keys and three for each of five robes make 24 texts, which all have to differ.
  std::vector<std::string> keys{"hint-start", "hint-quizstart", "puzzle-default", "日", "月", "天",
                                "地",         "hint-gamestart", "hint-end"};
  for (const char* robe : {"朝服", "行服", "雨服", "龙袍", "常服"}) {
    for (const char* prefix : {"hint-find-", "hint-ok-", "hint-head-"})
      keys.push_back(std::string(prefix) + robe);
  }
  std::set<std::string> texts;
  for (const auto& key : keys) {
    const std::string text = hint12Text(store.get(), key);
    EXPECT_FALSE(text.empty()) << key;
    EXPECT_TRUE(texts.insert(text).second) << key << " repeats another text";
  }
  EXPECT_EQ(hint12Text(store.get(), "hint-head-行服"), "hint-rider");
}

TEST(Hint12, AnythingMissingOrNoTextIsEmptyWithOneLineNamingIt) {
  TempFolder folder;
  Driver driver{{.assets = folder.path()}};
  folder.write("array/hint12.json", R"([1, 2])");
  folder.write("texts/hint12.json", R"({"hint": {"日": 7, "月": "月白"}})");
  // Both files are named hint12.json, so they go into separate stores, one per folder. Loading
  // gets two frames to finish before the store is used.
  const auto load = [&](const char* address) {
    auto loaded = make<AssetStore>();
    loaded->enqueue(address);
    loaded->loadQueue({});
    driver.advanceFrames(2);
    return loaded;
  };
  const auto array = load("array"), texts12 = load("texts");
  const auto empty = make<AssetStore>();
  struct Case {
    const AssetStore* store;
    const char* key;
    const char* line;
  };
  // From the outside in: no store, a store with nothing loaded, a file whose top level is a list,
  // a value that is a number, and a key that is absent. Each gives an empty text, not an
  // exception.
  for (const Case& c : std::vector<Case>{{nullptr, "日", "no file, so no text for \"日\""},
                                         {empty.get(), "天", "no file, so no text for \"天\""},
                                         {array.get(), "地", "no object \"hint\", so no text for \"地\""},
                                         {texts12.get(), "日", "\"日\" is not a text"},
                                         {texts12.get(), "天", "\"天\" is missing"}}) {
    // A new capture for each case, so the count of line ends below covers that one lookup.
    const LogCapture log;
    EXPECT_EQ(hint12Text(c.store, c.key), "");
    EXPECT_THAT(log.text(), HasSubstr(c.line));
    EXPECT_EQ(std::ranges::count(log.text(), '\n'), 1) << log.text();
  }
  // The number under the other key does not spoil its neighbour in the same file.
  EXPECT_EQ(hint12Text(texts12.get(), "月"), "月白");
}

TEST(ClothPuzzleStart, OnlyTheFiveArrangementsWithNoRobeHomeAreDrawn) {
  const Driver driver;
  std::set<std::array<int, 4>> seen;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    Random::current().reseed(seed);
    const auto slots = ClothPuzzle::startArrangement();
    // slots[robe] is the slot that robe starts on, so an equal index would mean a robe that is
    // already home.
    for (int robe = 0; robe < 4; ++robe) EXPECT_NE(slots[robe], robe) << "seed " << seed;
    EXPECT_EQ(std::set<int>(slots.begin(), slots.end()).size(), 4u) << "seed " << seed;
    seen.insert(slots);
  }
  // Four robes can be arranged in nine ways with none at home, but the draw reaches five of them.
  // Comparing whole sets fails both when a sixth turns up and when one of the five is not met in
  // 200 seeds.
  const std::set<std::array<int, 4>> reachable{
      {1, 0, 3, 2}, {1, 3, 0, 2}, {2, 3, 0, 1}, {3, 0, 1, 2}, {3, 2, 0, 1}};
  EXPECT_EQ(seen, reachable);
}

struct Puzzle : ::testing::Test {
  Puzzle() {
    game.start();
    host = game.host();
    store = loadScene12(game);
    SoundAssets::addModuleSnd("module1");
    // Seeding twice with the same number lets the test draw the arrangement first and the puzzle
    // draw it again. Nothing else may take a random number between the second seeding and the
    // puzzle's draw, or expected would no longer match.
    Random::current().reseed(seed);
    expected = ClothPuzzle::startArrangement();
    Random::current().reseed(seed);
    puzzle = host->addChild(make<ClothPuzzle>(store));
    // Puts the puzzle 14 points down, so its own coordinates differ from the design's. restRectOf
    // answers in the puzzle's coordinates, and touches need them converted.
    puzzle->setPosition(0, (768 - 740) / 2);
  }

  void activate() {
    puzzle->activate();
    ASSERT_TRUE(game.advanceUntil([&] { return puzzle->ready(); }, 2));
  }

  std::string barText() {
    const auto text = game.find<TextField>("host/bar/text");
    return text ? text->text() : "";
  }
  // Null while no hint is shown, so presence is the test. The signs differ: an unmatched robe's
  // sign is in the tree at alpha 0, so they are judged by alpha.
  Ref<DisplayObject> hint() { return game.find("host/hint"); }
  double signAlpha(int robe) { return game.find("host/sign" + std::to_string(robe))->alpha(); }
  // Counts since the game began, not since the last drag. That is why a refused drop is checked by
  // a count that stays at 1.
  int count(const char* sound) {
    return static_cast<int>(std::ranges::count(game.sounds().played(), std::string(sound),
                                               &engine::testing::RecordingBackend::Played::name));
  }
  // The robe on slot `slot` now.
  int onSlot(int slot) {
    // The inverse of slotOf: with the arrangement {1, 3, 0, 2}, slot 0 holds robe 2.
    for (int robe = 0; robe < 4; ++robe) {
      if (puzzle->slotOf(robe) == slot) return robe;
    }
    return -1;
  }
  // Every robe picture stands where its slot says.
  void expectAllAtRest() {
    for (int robe = 0; robe < 4; ++robe) {
      const Rect rest = puzzle->restRectOf(robe);
      EXPECT_THAT(game.find("host/robe" + std::to_string(robe))->position(), NearPoint(Point{rest.x, rest.y}))
          << "robe " << robe << " is off its slot";
    }
  }
  void dragOnto(int robe, Point to) {
    // The press lands where the robe rests, so the robe has to be on its slot when the drag
    // begins; the midpoint gives the drag a move before the release.
    const Point from = restCentre(*puzzle, robe);
    game.drag({from, {(from.x + to.x) / 2, (from.y + to.y) / 2}, to});
  }

  static constexpr std::uint64_t seed = 7;
  Game game{{{"lastScene", "11"}}};
  Ref<Container> host;
  Ref<AssetStore> store;
  Ref<ClothPuzzle> puzzle;
  std::array<int, 4> expected{};
};

TEST_F(Puzzle, ShowsTheRobesHomeThenMovesThemToTheirStart) {
  game.advanceSeconds(1);
  // A second without activate() leaves the robes at home; time alone does not start the puzzle.
  for (int robe = 0; robe < 4; ++robe) EXPECT_EQ(puzzle->slotOf(robe), robe);
  keep(game, "puzzle-built.png");
  activate();
  for (int robe = 0; robe < 4; ++robe) EXPECT_EQ(puzzle->slotOf(robe), expected[robe]);
  EXPECT_EQ(barText(), hint12Text(store.get(), "puzzle-default"));
  keep(game, "puzzle-start.png");
}

TEST_F(Puzzle, SolvedByDragsItGlowsThenSaysAllMatchedOnce) {
  int allMatched = 0;
  puzzle->addEventListener("allMatched", {puzzle, [&](Event&) { ++allMatched; }});
  activate();
  solveByDrags(game, *puzzle);
  const auto glow = game.find("host/glow");
  ASSERT_TRUE(glow);
  game.advanceSeconds(0.6);  // the last sign comes up first
  EXPECT_GT(glow->alpha(), 0);
  EXPECT_LT(glow->alpha(), 1);
  EXPECT_EQ(allMatched, 0) << "before the glow is up";
  // Once the glow rises the bar fades and no longer changes.
  const std::string frozen = barText();
  // Picks a robe whose text is not the one in the bar. Tapping the robe already described would
  // leave the bar the same even if it still took touches, and would prove nothing.
  const int other = frozen == hint12Text(store.get(), "日") ? 1 : 0;
  game.tap(restCentre(*puzzle, other).x, restCentre(*puzzle, other).y);
  EXPECT_EQ(barText(), frozen);
  game.advanceSeconds(2.1);
  EXPECT_EQ(glow->alpha(), 1);
  EXPECT_EQ(game.find("host/bar")->alpha(), 0);
  EXPECT_EQ(allMatched, 1);
  // Waits well past the end of the glow to show that the event does not come a second time.
  game.advanceSeconds(2);
  EXPECT_EQ(allMatched, 1);
  for (int robe = 0; robe < 4; ++robe) EXPECT_EQ(signAlpha(robe), 1);
}

TEST_F(Puzzle, DropsOnAMatchedRobeOrTheGroundGoBackAndSwapsAlwaysHappen) {
  activate();
  // Any robe onto the robe resting on its own slot: the one with that slot comes home, the other may not.
  const int first = 0, other = onSlot(0);
  // Read before the drag, because the swap changes it: the robe that rested on slot 0 has to end
  // up here.
  const int otherTo = puzzle->slotOf(first);
  dragOnto(first, restCentre(*puzzle, other));
  EXPECT_FALSE(puzzle->ready());
  // Touches during the move are ignored.
  dragOnto(other, restCentre(*puzzle, first));
  // If the drag during the move had counted, the slots or the number of "switching" sounds below
  // would differ.
  ASSERT_TRUE(game.advanceUntil([&] { return puzzle->ready(); }, 1));
  EXPECT_EQ(puzzle->slotOf(first), 0);
  EXPECT_EQ(puzzle->slotOf(other), otherTo);
  EXPECT_EQ(count("switching"), 1);
  game.advanceSeconds(1.2);
  EXPECT_EQ(signAlpha(first), 1);
  expectAllAtRest();
  keep(game, "puzzle-one-lit.png");

  // A matched robe does not move but still explains itself.
  const Point home = restCentre(*puzzle, first);
  dragOnto(first, restCentre(*puzzle, other));
  game.advanceSeconds(0.6);
  EXPECT_EQ(puzzle->slotOf(first), 0);
  EXPECT_EQ(barText(), hint12Text(store.get(), "日"));

  // Onto the matched robe: back home, no swap.
  const int loose = onSlot(otherTo == 1 ? 2 : 1);
  // The loose robe comes from slot 1 or 2, whichever the first swap did not touch, so it still is
  // where it started and cannot be home. From {1, 3, 0, 2} the swap uses slots 0 and 1, and slot 2
  // holds robe 3.
  const Point looseRest = restCentre(*puzzle, loose);
  const int looseSlot = puzzle->slotOf(loose);
  dragOnto(loose, home);
  // A refused drop makes the puzzle busy too, as the robe first has to travel back.
  EXPECT_FALSE(puzzle->ready());
  ASSERT_TRUE(game.advanceUntil([&] { return puzzle->ready(); }, 1));
  EXPECT_EQ(puzzle->slotOf(loose), looseSlot);
  EXPECT_EQ(count("switching"), 1);
  EXPECT_THAT(designPoint(*puzzle, puzzle->restRectOf(loose).center()), NearPoint(looseRest));
  expectAllAtRest();

  // Onto empty ground: back too.
  dragOnto(loose, designPoint(*puzzle, {40, 600}));
  ASSERT_TRUE(game.advanceUntil([&] { return puzzle->ready(); }, 1));
  EXPECT_EQ(puzzle->slotOf(loose), looseSlot);
  EXPECT_EQ(barText(), hint12Text(store.get(), ClothPuzzle::keys[loose]));
  EXPECT_EQ(count("switching"), 1);
  expectAllAtRest();
}

TEST_F(Puzzle, ASwapThatBringsNeitherHomeIsStillMade) {
  activate();
  int a = -1, b = -1;
  for (int i = 0; i < 4 && a < 0; ++i) {
    for (int j = 0; j < 4; ++j) {
      // After the swap i has j's slot and j has i's, so neither comes home if slotOf(j) is not i
      // and slotOf(i) is not j. With {1, 0, 3, 2} robes 0 and 1 are passed over and 0 and 2 taken.
      // The break leaves the inner loop; a < 0 ends the outer one.
      if (i != j && puzzle->slotOf(j) != i && puzzle->slotOf(i) != j) {
        a = i, b = j;
        break;
      }
    }
  }
  ASSERT_GE(a, 0);
  const int slotA = puzzle->slotOf(a), slotB = puzzle->slotOf(b);
  dragOnto(a, restCentre(*puzzle, b));
  ASSERT_TRUE(game.advanceUntil([&] { return puzzle->ready(); }, 1));
  game.advanceSeconds(0.6);
  EXPECT_EQ(puzzle->slotOf(a), slotB);
  EXPECT_EQ(puzzle->slotOf(b), slotA);
  EXPECT_EQ(signAlpha(a), 0);
  EXPECT_EQ(signAlpha(b), 0);
  EXPECT_EQ(count("switching"), 1);
  EXPECT_EQ(count("blockmatch"), 0);
  expectAllAtRest();
}

TEST_F(Puzzle, ASwapThatBringsBothHomeLightsBoth) {
  // Sun on the moon's slot and the moon on the sun's.
  puzzle->removeFromParent(true);
  // Queued before the new puzzle is made, so that its draw takes these numbers. They have to give
  // {1, 0, 3, 2}, the one reachable start with robes 0 and 1 on each other's slots; the two
  // ASSERT_EQ lines confirm it.
  Random::current().queue({0, 0});
  puzzle = host->addChild(make<ClothPuzzle>(store));
  puzzle->setPosition(0, (768 - 740) / 2);
  activate();
  const int a = 0, b = 1;
  ASSERT_EQ(puzzle->slotOf(a), b);
  ASSERT_EQ(puzzle->slotOf(b), a);
  dragOnto(a, restCentre(*puzzle, b));
  game.advanceSeconds(1.5);
  EXPECT_EQ(puzzle->slotOf(a), a);
  EXPECT_EQ(puzzle->slotOf(b), b);
  // One swap, two matches: the sound plays once for each robe that comes home.
  EXPECT_EQ(count("blockmatch"), 2);
  EXPECT_EQ(signAlpha(a), 1);
  EXPECT_EQ(signAlpha(b), 1);
}

TEST_F(Puzzle, OnlyTheFingerThatPickedARobeMovesIt) {
  activate();
  const int robe = 0, target = onSlot(0);
  const Point from = restCentre(*puzzle, robe), to = restCentre(*puzzle, target);
  game.press(from, 0);
  game.press(restCentre(*puzzle, target), 1);  // a second finger on another robe
  game.move({from.x + 30, from.y}, 0);
  game.move({from.x - 200, from.y + 200}, 1);
  game.release({from.x - 200, from.y + 200}, 1);  // lifts over nothing: no drop
  // Still ready, because a drop by the second finger would have set robes moving. The first
  // finger's drag goes on as if the other had not been there.
  EXPECT_TRUE(puzzle->ready());
  game.move(to, 0);
  game.release(to, 0);
  ASSERT_TRUE(game.advanceUntil([&] { return puzzle->ready(); }, 1));
  EXPECT_EQ(puzzle->slotOf(robe), 0);
  expectAllAtRest();
}

TEST_F(Puzzle, TheHintComesAfterThreeHundredFramesAndGoesForGoodWithTheFirstMatch) {
  // Called directly and not through the fixture's activate(), which would use up frames while it
  // waits and shift the count that starts here.
  puzzle->activate();
  game.advanceFrames(297);
  EXPECT_FALSE(hint());
  game.advanceFrames(6);
  ASSERT_TRUE(hint());
  // The hint must let touches through to the robes beneath it.
  EXPECT_FALSE(hint()->touchable());
  // It blinks: about 20 frames down and 10 up.
  const auto picture = std::dynamic_pointer_cast<Sprite>(hint())->getChildAt(0);
  // Forty frames hold a whole blink of about 30, so both ends, exactly 0 and exactly 1, have to
  // appear.
  std::vector<double> alphas;
  for (int frame = 0; frame < 40; ++frame) {
    game.advanceFrames(1);
    alphas.push_back(picture->alpha());
  }
  EXPECT_EQ(*std::ranges::min_element(alphas), 0);
  EXPECT_EQ(*std::ranges::max_element(alphas), 1);

  dragOnto(0, restCentre(*puzzle, onSlot(0)));
  game.advanceSeconds(1);
  EXPECT_FALSE(hint());
  // Longer than the 300 frames of the first wait, so a timer started again by the match would
  // show.
  game.advanceFrames(400);
  EXPECT_FALSE(hint());
}

TEST_F(Puzzle, NoHintAfterAnEarlierMatchOrFromTheFifthActivation) {
  for (const bool earlyMatch : {true, false}) {
    SCOPED_TRACE(earlyMatch ? "an early match" : "the fifth activation");
    if (!earlyMatch) {
      puzzle->removeFromParent(true);
      // The activation in the first pass and these three calls make four, so the new puzzle's
      // activation is the fifth. The count goes by its key and outlives the puzzle that was
      // removed.
      for (int time = 0; time < 3; ++time)
        EXPECT_TRUE(SOService::instance().checkHintCount("puzzleHintCount"));
      puzzle = host->addChild(make<ClothPuzzle>(store));
      puzzle->setPosition(0, (768 - 740) / 2);
    }
    activate();
    if (earlyMatch) dragOnto(0, restCentre(*puzzle, onSlot(0)));
    game.advanceFrames(400);
    EXPECT_FALSE(hint());
  }
}

}  // namespace
}  // namespace app
