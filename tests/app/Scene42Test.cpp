/*
 * Plays the two-memorial scene through a simulated game and checks what is on the stage, what is
 * saved and which lines are spoken. The fixture starts from a save whose last scene is 42, holds
 * the scene and counts its SCENE_OVER events; the tests then step time until a state appears, tap,
 * and close boards with the helpers from the headers. A full run goes stack, tap, board, card,
 * question and, after yes, a second tap and board. A failed ASSERT leaves only the function it
 * stands in, so callers read HasFatalFailure before they rely on a helper's result.
 */
#include <cstdlib>
#include <set>

#include "app/views/components/DurvanBird.h"
#include "app/views/global/TailBar.h"
#include "app/views/global/TopBar.h"
#include "engine/core/Random.h"
#include "tests/app/Scene41.h"
#include "tests/app/Scene42.h"

namespace app {
namespace {

// Set MEMORIAL_SCREENSHOTS to a folder to keep the pictures.
void keepMemorialShot(Game& game, const char* name) {
  if (const char* folder = std::getenv("MEMORIAL_SCREENSHOTS"))
    game.screenshot(std::filesystem::path(folder) / name);
}

// Builds the save, starts the game and looks the scene up once. If the start did not lead to the
// memorials, `scene` stays null, which is why the tests assert it before anything else.
struct Memorial42 : ::testing::Test {
  explicit Memorial42(Json::object_t extra = {}) : game(save(std::move(extra))) {
    game.start();
    scene = memorialScene();
    if (scene) {
      // The listener captures `this` and counts instead of setting a flag, so a test can also tell
      // that the event came only once.
      MC::instance().currentModule->addEventListener(DurvanScene::SCENE_OVER,
                                                     unowned([this] { ++sceneOvers; }));
    }
  }
  // Static because it runs in the constructor's initialiser list, before any member exists.
  // emplace leaves a key that is already there alone, so the entries in `extra` win:
  // Memorial42Bird passes the bird's key as false, and the true below does not replace it.
  static Json::object_t save(Json::object_t extra) {
    extra.emplace("lastScene", "42");
    extra.emplace("firstCard", true);
    extra.emplace("isFirstAchieve", true);
    extra.emplace(SOKey::birdCatched(Scene42::BIRD), true);  // unless a test asks for the bird
    return extra;
  }

  bool saved(const std::string& key) { return asBool(game.saved("userdata0", key)); }
  void waitForMemorial() {
    ASSERT_TRUE(game.advanceUntil([&] { return scene->waiting() != nullptr; }, 20)) << "no memorial waits";
  }
  // Needs a memorial that already waits; call waitForMemorial first, since nothing here steps time
  // before the tap.
  void tapMemorial() {
    ASSERT_TRUE(scene->waiting()) << "no memorial waits";
    const Point at = centreOf(*scene->waiting());
    game.tap(at.x, at.y);
  }
  // Through the first board and its card, until the question shows.
  void toQuestion() {
    waitForMemorial();
    tapMemorial();
    waitForBoard(game);
    // The three calls above may have failed inside themselves; without this check the run would go
    // on to close a board that never came up.
    if (HasFatalFailure()) return;
    closeBoard(game);
    awaitQuestion();
  }
  // The card of the first board comes before the question, so rewards are taken round by round
  // until the window exists. The limit of 40 rounds turns a question that never comes into a
  // failure, not an endless loop.
  void awaitQuestion() {
    for (int steps = 0; !scene->continueWindow(); ++steps) {
      ASSERT_LT(steps, 40) << "no question";
      takeRewards(game, 0.25);
    }
    game.advanceSeconds(0.2);
  }
  // Both bars are out of sight and the scene takes no touch.
  bool boardGuarded() {
    // The two bars are read differently: the top one by its visibility, the tail by whether it
    // takes touches.
    return !TopBar::instance().visible() && !TailBar::instance().touchable() && !scene->touchable();
  }

  // Declared before `scene`, so it is built first and destroyed last; the scene reference is let
  // go while the game still exists.
  Game game;
  Ref<Scene42> scene;
  int sceneOvers = 0;
};

TEST_F(Memorial42, TheHandBringsTheStackAfterTheTaskAndTheTopMemorialWaits) {
  ASSERT_TRUE(scene);
  EXPECT_EQ(scene->crtKnowledgeIndex, 11);
  EXPECT_EQ(game.saved("userdata0", "lastScene"), "42");
  EXPECT_EQ(LionMC::instance().lastContent(), Scene42::taskLine);
  EXPECT_TRUE(LionMC::instance().lastTask());
  ASSERT_TRUE(scene->hand());
  // The hand's right edge lies 241 points right of the stack's left edge at 419, so its x follows
  // from its width. Its y is 435 - 100 = 335 below the stack's: 1359 while the stack is at 1024,
  // and 602 once it lands at 267.
  const double handX = 419 + 241 - scene->hand()->width();
  EXPECT_EQ(scene->hand()->position(), (Point{handX, 1024 + 435 - 100}));
  EXPECT_FALSE(scene->stack()) << "the stack waits for the line";
  EXPECT_EQ(scene->birdIndex(), -1);

  ASSERT_TRUE(game.advanceUntil([&] { return scene->stack() != nullptr; }, 15));
  // The index was -1 before the stack existed: the bird is set as the stack comes in, not when the
  // scene starts.
  EXPECT_EQ(scene->birdIndex(), Scene42::BIRD);
  EXPECT_EQ(scene->stack()->position(), (Point{419, 1024}));
  EXPECT_EQ(scene->bottomMemorial()->position(), (Point{0, 0}));
  EXPECT_EQ(scene->topMemorial()->position(), (Point{-45, -45}));
  EXPECT_EQ(scene->blanksLeft(), 8u);
  EXPECT_NE(scene->topIndex(), scene->bottomIndex());
  // A quarter of a second in, the hand must lie strictly between 602 and 1359, and nothing may
  // wait for a touch while the stack still moves.
  game.advanceSeconds(0.25);
  EXPECT_GT(scene->hand()->y(), 267 + 435 - 100) << "rising";
  EXPECT_LT(scene->hand()->y(), 1024 + 435 - 100);
  EXPECT_FALSE(scene->waiting());
  waitForMemorial();
  EXPECT_EQ(scene->stack()->position(), Scene42::stackAt);
  EXPECT_EQ(scene->waiting(), scene->topMemorial());
  // An exact comparison works because the wait above stops at the first check that finds a
  // memorial waiting, which must be the moment the hand is fully up.
  EXPECT_EQ(scene->hand()->y(), 267 + 435 - 100) << "in view as the stack lands";
  game.advanceSeconds(0.6);
  EXPECT_EQ(scene->hand()->position(), (Point{handX, 1024 + 435 - 100})) << "gone again";
  keepMemorialShot(game, "memorial-stack.png");
}

// Both boards, the blanks' going, the question and the end with yes.
TEST_F(Memorial42, YesReviewsBothMemorialsOnTwoBoardsAndEarnsTheSecondCardAndTheAchievement) {
  ASSERT_TRUE(scene);
  waitForMemorial();
  EXPECT_TRUE(boardEntries().empty());
  tapMemorial();
  waitForBoard(game);
  EXPECT_EQ(boardMemorial(), scene->topIndex());
  EXPECT_TRUE(boardGuarded());
  EXPECT_FALSE(scene->waiting());
  closeBoard(game);
  EXPECT_EQ(scene->boardCount(), 1);
  EXPECT_TRUE(TopBar::instance().visible());
  EXPECT_TRUE(scene->touchable());
  EXPECT_TRUE(saved(SOKey::cardCollected("8")));
  EXPECT_EQ(boardEntries().size(), 1u) << "the first entry stays until the answer";

  // From the card's end: the blanks top down, then the question.
  ASSERT_TRUE(game.advanceUntil(
      [&] {
        // The condition also acts: it taps the card's ribbon away whenever it is there, since the
        // top memorial leaves only after the card is done. The moment it is gone is the zero point
        // for the times below.
        if (game.find("cardPopUp/ribbon")) game.tap("cardPopUp/ribbon");
        return !scene->topMemorial();
      },
      10));
  const double cardDone = game.seconds();
  std::vector<double> gone;
  // The last child is drawn on top, so this is the uppermost blank. The reference is weak so that
  // the test does not keep it alive and can see it go.
  const Weak<DisplayObject> topmostBlank = scene->stack()->children().back();
  // Each check notes the time of every blank gone since the last one: with 6 left, 8 - 6 = 2, so
  // entries are added until there are two. The return value ends the wait once the question is up.
  ASSERT_TRUE(game.advanceUntil(
      [&] {
        while (gone.size() < 8 - scene->blanksLeft()) gone.push_back(game.seconds() - cardDone);
        return scene->continueWindow() != nullptr;
      },
      6));
  const double asked = game.seconds() - cardDone;
  ASSERT_EQ(gone.size(), 8u);
  // The blanks go 0.4 s apart, from 0.8 s for the first to 0.8 + 0.4 * 7 = 3.6 s for the eighth;
  // the question follows one second later, at 4.6 s.
  for (std::size_t k = 0; k < gone.size(); ++k) EXPECT_NEAR(gone[k], 0.8 + 0.4 * k, 0.05) << k;
  EXPECT_NEAR(asked, 4.6, 0.05);
  EXPECT_FALSE(topmostBlank.lock()) << "the topmost went first";
  ASSERT_TRUE(scene->bottomMemorial());
  EXPECT_EQ(scene->bottomMemorial()->parent(), scene->stack().get());

  const auto question = scene->continueWindow();
  ASSERT_EQ(question->numChildren(), 3);
  EXPECT_EQ(question->getChildAt(0)->position(), Scene42::continueAt);
  EXPECT_EQ(centreOf(*game.find("continueWindow/yesBtn")), Scene42::yesAt);
  EXPECT_EQ(centreOf(*game.find("continueWindow/noBtn")), Scene42::noAt);
  EXPECT_TRUE(game.find("scene42/cover")) << "the mask";
  game.advanceSeconds(0.3);
  keepMemorialShot(game, "memorial-question.png");
  // The tap lands where the bottom memorial lies under the mask. Two frames pass so that a board
  // opened by mistake would be there to find.
  const Point bottom = centreOf(*scene->bottomMemorial());
  game.tap(bottom.x, bottom.y);
  game.advanceFrames(2);
  EXPECT_FALSE(openBoard()) << "the mask keeps the memorial from touches";

  game.click("continueWindow/yesBtn");
  game.advanceSeconds(0.3);
  EXPECT_FALSE(scene->continueWindow());
  EXPECT_FALSE(game.find("scene42/cover"));
  EXPECT_TRUE(boardEntries().empty()) << "the first entry went with the answer";
  EXPECT_EQ(scene->waiting(), scene->bottomMemorial());

  tapMemorial();
  waitForBoard(game);
  EXPECT_EQ(boardMemorial(), scene->bottomIndex());
  EXPECT_TRUE(boardGuarded());
  closeBoard(game);
  EXPECT_EQ(scene->boardCount(), 2);
  EXPECT_EQ(boardEntries().size(), 1u) << "until the memorial has gone";
  ASSERT_TRUE(game.advanceUntil([&] { return !scene->bottomMemorial(); }, 2));
  EXPECT_TRUE(boardEntries().empty());
  // SCENE_OVER comes only after the rewards have been taken, so the loop keeps taking them until
  // the listener has counted the event.
  for (int steps = 0; sceneOvers == 0; ++steps) {
    ASSERT_LT(steps, 80) << "the scene does not end";
    takeRewards(game, 0.25);
  }
  EXPECT_TRUE(saved(SOKey::cardCollected("13")));
  EXPECT_TRUE(saved(SOKey::achieve(Scene42::ACHIEVEMENT)));
  EXPECT_EQ(LionMC::instance().lastContent(), Scene42::thanksLine);
  EXPECT_EQ(LionMC::instance().lastType(), 1);
  EXPECT_TRUE(game.find("module4/next"));
  EXPECT_TRUE(boardEntries().empty());
}

// The other answer: no second board, no second card, and a different closing line of type 4, where
// yes ends with type 1. What the first board earned stays saved.
TEST_F(Memorial42, NoSendsTheBottomMemorialAwayWithoutTheAchievementAndKeepsTheFirstCard) {
  ASSERT_TRUE(scene);
  toQuestion();
  if (HasFatalFailure()) return;
  game.click("continueWindow/noBtn");
  game.advanceSeconds(0.3);
  EXPECT_TRUE(boardEntries().empty());
  EXPECT_FALSE(scene->waiting());
  ASSERT_TRUE(scene->bottomMemorial());
  // Held weakly, so lock() fails once the scene and the stack have both let the picture go; a
  // strong reference here would keep it alive.
  const Weak<Image> bottom = scene->bottomMemorial();
  ASSERT_TRUE(game.advanceUntil([&] { return !bottom.lock(); }, 2)) << "the memorial stays";
  ASSERT_TRUE(game.advanceUntil([&] { return sceneOvers > 0; }, 20));
  EXPECT_EQ(LionMC::instance().lastContent(), Scene42::harderLine);
  EXPECT_EQ(LionMC::instance().lastType(), 4);
  EXPECT_EQ(scene->boardCount(), 1);
  EXPECT_TRUE(saved(SOKey::cardCollected("8")));
  EXPECT_FALSE(saved(SOKey::cardCollected("13")));
  EXPECT_FALSE(saved(SOKey::achieve(Scene42::ACHIEVEMENT)));
  EXPECT_TRUE(boardEntries().empty());
  // Three more seconds show that the end is not announced a second time.
  game.advanceSeconds(3);
  EXPECT_EQ(sceneOvers, 1);
}

// Each ordered pair of memorials, by what the stack draws: the bottom from the four, the top from the three
// left. The first board shows the top one, the second the bottom one.
TEST(Memorial42Draw, TheTwoBoardsShowTheTwoMemorialsDrawnWithoutRepeat) {
  Game game{{{"lastScene", "42"}}};
  game.start();
  std::set<std::pair<int, int>> shown;
  for (int bottom = 0; bottom < 4; ++bottom) {
    for (int pick = 0; pick < 3; ++pick) {
      SCOPED_TRACE(::testing::Message() << "bottom " << bottom << ", pick " << pick);
      std::vector<int> left{0, 1, 2, 3};
      left.erase(left.begin() + bottom);
      const int top = left[static_cast<std::size_t>(pick)];
      // Drawn next, as the stack comes in.
      MC::instance().gotoModule(4, 1);
      ASSERT_TRUE(game.advanceUntil([&] { return memorialScene() != nullptr; }, 10));
      // Each value is the middle of its slot, so rounding cannot tip it over. For bottom 2 and
      // pick 1 these are 0.625 and 0.5: 0.625 * 4 = 2.5 gives memorial 2, and 0.5 * 3 = 1.5 gives
      // entry 1 of {0, 1, 3}, so the top is 1. Any other draw made before the stack's would use
      // them up.
      Random::current().queue({(bottom + 0.5) / 4, (pick + 0.5) / 3});
      const auto scene = memorialScene();
      std::pair<int, int> boards;
      // Fills `first` from the first board and `second` from the second, then leaves early,
      // because no question follows the second board.
      for (int* board : {&boards.first, &boards.second}) {
        ASSERT_TRUE(game.advanceUntil([&] { return scene->waiting() != nullptr; }, 20));
        const Point at = centreOf(*scene->waiting());
        game.tap(at.x, at.y);
        waitForBoard(game);
        if (HasFatalFailure()) return;
        *board = boardMemorial();
        closeBoard(game);
        if (board == &boards.second) break;
        for (int steps = 0; !game.find("continueWindow/yesBtn"); ++steps) {
          ASSERT_LT(steps, 40) << "no question";
          takeRewards(game, 0.25);
        }
        game.advanceSeconds(0.2);
        game.click("continueWindow/yesBtn");
      }
      shown.insert(boards);
      EXPECT_TRUE(shown.contains({top, bottom}));
    }
  }
  // Four bottoms times three tops make 12 pairs. Each expected pair was found in the set, so a
  // size of 12 also rules out any unexpected one.
  EXPECT_EQ(shown.size(), 12u);
  for (const auto& [first, second] : shown) EXPECT_NE(first, second);
}

// Starts with the bird not yet caught, so that it really comes.
struct Memorial42Bird : Memorial42 {
  Memorial42Bird() : Memorial42({{SOKey::birdCatched(Scene42::BIRD), false}}) {}
};

TEST_F(Memorial42Bird, WhileABoardIsUpTheSceneTakesNoTouchTheBarsAreAwayAndTheBirdTimerRunsOn) {
  ASSERT_TRUE(scene);
  ASSERT_TRUE(game.advanceUntil([&] { return scene->birdIndex() == Scene42::BIRD; }, 15));
  // The bird's ten seconds count from here, when its index is set, well before the board opens.
  const double birdSet = game.seconds();
  waitForMemorial();
  tapMemorial();
  waitForBoard(game);
  EXPECT_TRUE(boardGuarded());
  // Taps where the bars and the memorial lie (the top bar's ribbon, the tail) reach nothing under the board.
  for (const Point at : {Point{30, 60}, Point{40, 700}, Point{419 + 120, 267 + 200}}) game.tap(at.x, at.y);
  game.advanceSeconds(1);
  // Still one entry: the tap on the memorial's place did not open a second board.
  EXPECT_EQ(boardEntries().size(), 1u);
  EXPECT_FALSE(game.find("book")) << "the top bar answered";
  EXPECT_FALSE(LionMC::instance().p().lock()) << "the tail answered";

  ASSERT_TRUE(game.advanceUntil([&] { return game.find<DurvanBird>("bird") != nullptr; }, 12));
  EXPECT_NEAR(game.seconds() - birdSet, 10, 1.1) << "the bird's ten seconds ran on under the board";
  EXPECT_TRUE(openBoard()) << "the board is still up";
  EXPECT_TRUE(boardGuarded());
  closeBoard(game);
}

// A finger that leaves the memorial before lifting still opens it; two fingers on it open one board.
TEST_F(Memorial42, ATouchBegunOnTheWaitingMemorialOpensOneBoardWhereverItEnds) {
  ASSERT_TRUE(scene);
  waitForMemorial();
  const Point on = centreOf(*scene->waiting());
  // Begins on the memorial and ends at (900, 120), far off it, so only the start of the touch can
  // be what opens the board.
  game.drag({on, {on.x + 200, on.y}, {900, 120}});
  game.advanceFrames(1);
  ASSERT_TRUE(openBoard()) << "the touch that ended off the memorial opened nothing";
  closeBoard(game);
  EXPECT_EQ(scene->boardCount(), 1);

  awaitQuestion();
  if (HasFatalFailure()) return;
  game.click("continueWindow/yesBtn");
  game.advanceSeconds(0.3);
  ASSERT_TRUE(scene->waiting());
  const Point bottom = centreOf(*scene->waiting());
  // Both fingers go down in the same event, 30 points apart on the same memorial, and lift one
  // after the other, so each of them could open a board by itself.
  game.touch({{0, TouchPhase::Began, bottom}, {1, TouchPhase::Began, {bottom.x + 30, bottom.y + 30}}});
  game.touch({{0, TouchPhase::Ended, bottom}});
  game.touch({{1, TouchPhase::Ended, {bottom.x + 30, bottom.y + 30}}});
  game.advanceFrames(1);
  EXPECT_EQ(boardEntries().size(), 1u) << "one board for two fingers";
  EXPECT_EQ(boardMemorial(), scene->bottomIndex());
  closeBoard(game);
  EXPECT_EQ(scene->boardCount(), 2);
}

// The board lies on the classic root, outside the scene: a module change with it up takes it away too.
TEST_F(Memorial42, LeavingTheModuleWithABoardUpClosesItWithoutCallingBack) {
  ASSERT_TRUE(scene);
  waitForMemorial();
  tapMemorial();
  waitForBoard(game);
  // A weak reference, so that the test itself does not keep the entry alive past the module
  // change.
  const Weak<durvan_paper> entry = openBoard();
  MC::instance().gotoModule(3, -1);
  game.advanceSeconds(2);
  EXPECT_TRUE(boardEntries().empty());
  EXPECT_EQ(boardScreens(), 0) << "a screen of the board stays";
  EXPECT_FALSE(entry.lock() && entry.lock()->isOpen());
  // A board closed by the player raises this count to 1 and earns card 8; a board taken away with
  // its module must do neither.
  EXPECT_EQ(scene->boardCount(), 0) << "called back";
  EXPECT_FALSE(saved(SOKey::cardCollected("8")));
  EXPECT_EQ(game.place(), "module3 -1");
}

// From the court's Next to the memorials, and on from theirs to the walk.
TEST(Memorial42Road, TheCourtsNextLeadsHereAndThisNextToTheWalk) {
  // This save does not mark the bird as caught, so playMemorial meets it before the first board,
  // and its capture can be checked at the end.
  Game game{{{"lastScene", "41"}}};
  game.start();
  playScene41(game);
  if (::testing::Test::HasFatalFailure()) return;
  game.next();
  ASSERT_TRUE(game.advanceUntil([] { return memorialScene() != nullptr; }, 10));
  EXPECT_EQ(game.place(), "module4 1");
  playMemorial(game, true);
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_TRUE(asBool(game.saved("userdata0", SOKey::birdCatched(Scene42::BIRD)))) << "caught on the way";
  EXPECT_TRUE(boardEntries().empty());
  game.next();
  EXPECT_EQ(game.place(), "module4 2");
  EXPECT_EQ(MC::instance().currentModule->crtScene->name(), "scene43");
}

}  // namespace
}  // namespace app
