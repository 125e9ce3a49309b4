/*
 * Plays the dining hall through simulated taps and clock steps, then checks the bubbles, sounds,
 * saved keys and scene-end events that come of it. The fixture resumes a save inside the hall with
 * its bird already caught and counts the SCENE_OVER events that reach the module. Tests that need
 * another save, or several rounds, build their own Game instead. The usual path is to wait out the
 * lion's task, tap the table, play or close the menu game, and take the rewards until the module's
 * Next shows.
 */
#include <cstdlib>

#include "app/models/SOKey.h"
#include "tests/app/Bubbles.h"
#include "tests/app/Scene32.h"

namespace app {
namespace {

// Set DINING_SCREENSHOTS to a folder to keep the pictures.
void keepDiningShot(Game& game, const char* name) {
  // Without the variable getenv returns null and no picture is written, so an ordinary run leaves
  // no files behind.
  if (const char* folder = std::getenv("DINING_SCREENSHOTS")) game.screenshot(std::filesystem::path(folder) / name);
}

// The members depend on their order: they are initialised as declared, so the counter exists
// before the game, the game has started before the scene is looked up, and the listener is added
// last.
struct DiningHall : ::testing::Test {
  int played(const std::string& name) { return timesPlayed(game, name); }
  bool saved(const std::string& key) { return asBool(game.saved("userdata0", key)); }
  std::vector<ShownLine> bubbles() { return linesIn(*scene); }
  // scene->game() can name just one game, so this counts the MenuGame children themselves; an old
  // game left in the tree after a restart would make it 2.
  int gamesInScene() {
    int count = 0;
    for (const auto& child : scene->children()) count += std::dynamic_pointer_cast<MenuGame>(child) != nullptr;
    return count;
  }
  void ready() { waitForDiningHall(game, *scene); }

  int sceneOvers = 0;
  // The bird counts as caught beforehand, so it does not fly through the taps of these tests.
  Game game{{{"lastScene", "32"}, {"birdCatched7", true}}};
  // The comma expression runs start() as part of initialisation. Were scene declared above it,
  // diningHall() would find no running module.
  bool started = (game.start(), true);
  Ref<Scene32> scene = diningHall();
  bool counted = (MC::instance().currentModule->addEventListener(DurvanScene::SCENE_OVER,
                                                                  unowned([this] { ++sceneOvers; })),
                  true);
};

TEST(DiningHallBird, Bird7ComesOnlyAfterTheLionsTaskLine) {
  Game game{{{"lastScene", "32"}}};
  game.start();
  const auto scene = diningHall();
  ASSERT_TRUE(scene);
  EXPECT_EQ(scene->crtKnowledgeIndex, 8);
  EXPECT_EQ(game.saved("userdata0", "lastScene"), "32");
  ASSERT_TRUE(game.advanceUntil([] { return LionMC::instance().p().lock() != nullptr; }, 3)) << "no task";
  while (LionMC::instance().p().lock()) {
    // Bounds the loop: a line that never goes fails here instead of hanging the run.
    ASSERT_LT(game.seconds(), 40);
    EXPECT_EQ(scene->birdIndex(), -1);
    EXPECT_FALSE(scene->birdComing());
    game.advanceFrames(5);
  }
  ASSERT_TRUE(game.advanceUntil([&] { return scene->birdIndex() == 7; }, 2));
  const double told = game.seconds();
  ASSERT_TRUE(game.advanceUntil([&] { return game.find("scene32/bird") != nullptr; }, 15));
  // The ten seconds are counted from the moment the bird's index was set, not from the start of
  // the scene.
  EXPECT_NEAR(game.seconds() - told, 10, 0.7);
  catchBirdIfComing(game, *scene);
  EXPECT_TRUE(asBool(game.saved("userdata0", "birdCatched7")));
}

TEST_F(DiningHall, EachSpotShowsItsLineAndTheFirstAreaHoldingATapWins) {
  ready();
  // The taps sit at the edges of the areas: x 352 still answers with the left line, while x 353,
  // one pixel further, shows nothing.
  const struct {
    Point tap;
    std::vector<ShownLine> shown;
  } cases[] = {
      {{148, 326}, {{Scene32::leftLine, Scene32::leftLineAt}}},
      {{352, 613}, {{Scene32::leftLine, Scene32::leftLineAt}}},
      {{353, 500}, {}},
      {{718, 272}, {{Scene32::rightLine, Scene32::rightLineAt}}},
      {{902, 571}, {{Scene32::rightLine, Scene32::rightLineAt}}},
      {{50, 50}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.tap.x << ", " << c.tap.y);
    game.tap(c.tap.x, c.tap.y);
    game.advanceSeconds(0.6);
    EXPECT_EQ(bubbles(), c.shown);
    // The next case must start with no bubble up; otherwise the left line could still be showing
    // when {353, 500} expects an empty list.
    ASSERT_TRUE(game.advanceUntil([&] { return !game.find("scene32/prompt"); }, 10));
  }
  EXPECT_FALSE(scene->game());
  EXPECT_EQ(Scene32::leftLineAt, (Point{199.25, 476}));
  EXPECT_EQ(Scene32::rightLineAt, (Point{764.25, 422}));
}

// The table's game grows out of it with a bounce; while it is open the scene's own areas answer nothing, even
// where the growing game does not yet cover them.
TEST_F(DiningHall, TheTableOpensTheGameWithItsZoomAndTheSceneTakesNoTapsMeanwhile) {
  ready();
  // The sound may have played before the tap, so the check below compares with this count and not
  // with 1.
  const int popups = played("popup");
  game.tap(599, 699);  // the table's far corner
  const auto menu = scene->game();
  ASSERT_TRUE(menu);
  EXPECT_TRUE(scene->inGame());
  EXPECT_EQ(played("popup"), popups + 1);
  EXPECT_EQ(scene->getChildIndex(menu), scene->numChildren() - 1) << "on top";
  // The tolerances allow for a zoom already under way; the end state further down is compared
  // exactly.
  EXPECT_NEAR(menu->scaleX(), Scene32::gameFromScale, 0.01);
  EXPECT_NEAR(menu->x(), Scene32::gameFrom.x, 5);
  game.tap(200, 400);  // the left spot, clear of the small game
  game.tap(500, 450);  // the table
  game.advanceSeconds(0.3);
  keepDiningShot(game, "dining-zoom.png");
  EXPECT_TRUE(bubbles().empty());
  EXPECT_EQ(scene->game(), menu);
  game.advanceSeconds(0.3);
  EXPECT_EQ(menu->position(), (Point{0, 0}));
  EXPECT_EQ(menu->scaleX(), 1);
  game.tap(200, 400);
  game.advanceSeconds(0.6);
  EXPECT_TRUE(bubbles().empty());
  EXPECT_EQ(gamesInScene(), 1);
}

TEST_F(DiningHall, ClosingTheGameOnItsStartPageEndsTheSceneWithoutAReward) {
  ready();
  const auto menu = openDiningGame(game, *scene);
  ASSERT_TRUE(menu);
  closeGameWhenItCan(game, *menu);
  EXPECT_EQ(sceneOvers, 1);
  EXPECT_TRUE(game.find("module3/next"));
  EXPECT_FALSE(menu->parent());
  EXPECT_TRUE(menu->disposed());
  EXPECT_FALSE(scene->game());
  EXPECT_FALSE(scene->inGame());
  for (const std::string& key : {SOKey::achieve(16), SOKey::achieve(17), SOKey::cardCollected("6")}) {
    EXPECT_FALSE(saved(key)) << key;
  }
  // Neither count can be negative, so a sum of 0 means that both sounds stayed silent.
  EXPECT_EQ(played("getachieve") + played("getcard"), 0);
  // The veil has gone with the end: the table opens again.
  EXPECT_TRUE(openDiningGame(game, *scene));
}

// An easy win earns achievement 16; a hard one card 6 and, once the card has flown, achievement 17. A second
// win grants nothing new and ends the scene again.
TEST(DiningHallRewards, AWinRewardsItsLevelOnceAndAReplayEndsTheSceneAgain) {
  const struct {
    int level;
    std::vector<std::string> earned, notEarned;
  } cases[] = {
      {MenuGame::EASY, {SOKey::achieve(16)}, {SOKey::achieve(17), SOKey::cardCollected("6")}},
      {MenuGame::HARD, {SOKey::cardCollected("6"), SOKey::achieve(17)}, {SOKey::achieve(16)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Game game{{{"lastScene", "32"}, {"birdCatched7", true}}};
    game.start();
    const auto scene = diningHall();
    ASSERT_TRUE(scene);
    int overs = 0;
    MC::instance().currentModule->addEventListener(DurvanScene::SCENE_OVER, unowned([&] { ++overs; }));
    const auto saved = [&](const std::string& key) { return asBool(game.saved("userdata0", key)); };
    const auto count = [&](const char* sound) { return timesPlayed(game, sound); };
    waitForDiningHall(game, *scene);
    const auto menu = openDiningGame(game, *scene);
    ASSERT_TRUE(menu);
    playMenuGame(game, *menu, c.level, false);
    ASSERT_TRUE(menu->isWin());
    // The card comes first; its achievement waits until it has flown away.
    bool achievedDuringCard = false;
    // Looks after every frame, because an overlap of card and achievement could be over by the
    // time the rewards are taken.
    game.setAfterFrame([&] {
      if (game.find("cardPopUp") && saved(SOKey::achieve(17))) achievedDuringCard = true;
    });
    closeGameWhenItCan(game, *menu);
    EXPECT_FALSE(menu->parent()) << "taken away at once, whatever the rewards";
    takeRewards(game, 10);
    // The hook comes off before the replay, when achievement 17 is already saved and would no
    // longer tell anything about the order.
    game.setAfterFrame({});
    EXPECT_FALSE(achievedDuringCard);
    for (const std::string& key : c.earned) EXPECT_TRUE(saved(key)) << key;
    for (const std::string& key : c.notEarned) EXPECT_FALSE(saved(key)) << key;
    EXPECT_EQ(overs, 1);
    EXPECT_TRUE(game.find("module3/next"));
    const int grants = count("getachieve") + count("getcard");
    // One sound per earned key: the easy round expects 1, the hard round 2, one for the card and
    // one for the achievement.
    EXPECT_EQ(grants, static_cast<int>(c.earned.size()));

    const auto again = openDiningGame(game, *scene);
    ASSERT_TRUE(again);
    // menu still holds the first game, so its address cannot be reused and the comparison really
    // tells two objects apart.
    EXPECT_NE(again, menu);
    playMenuGame(game, *again, c.level, false);
    closeGameWhenItCan(game, *again);
    takeRewards(game, 6);
    EXPECT_EQ(count("getachieve") + count("getcard"), grants) << "nothing new";
    EXPECT_EQ(overs, 2);
    EXPECT_TRUE(game.find("module3/next"));
  }
}

// The restart button puts a new game in place of the old one, at full size at once; the old one is out of the
// tree and disposed.
TEST_F(DiningHall, ARestartReplacesTheGameAndTakesTheOldOneOutOfTheTree) {
  ready();
  const auto menu = openDiningGame(game, *scene);
  ASSERT_TRUE(menu);
  playMenuGame(game, *menu, MenuGame::EASY, false);
  const auto restart = game.find<ElasticButton>("menugame/restart");
  ASSERT_TRUE(restart);
  ASSERT_TRUE(game.advanceUntil([&] { return restart->enable(); }, 5));
  game.advanceSeconds(0.6);
  game.tap("menugame/restart");
  ASSERT_TRUE(game.advanceUntil([&] { return scene->game() != menu; }, 3));
  EXPECT_FALSE(menu->parent());
  EXPECT_TRUE(menu->disposed());
  const auto fresh = scene->game();
  // The wait above also ends when the scene has no game at all, so an empty reference has to be
  // ruled out here.
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->parent(), scene.get());
  EXPECT_EQ(fresh->position(), (Point{0, 0}));
  EXPECT_EQ(fresh->scaleX(), 1);
  EXPECT_EQ(gamesInScene(), 1);
  EXPECT_TRUE(scene->inGame());
  // Swapping games must not count as closing one, or the restart would already have ended the
  // scene.
  EXPECT_EQ(sceneOvers, 0);

  // The new game is heard as the old one was.
  playMenuGame(game, *fresh, MenuGame::EASY, false);
  closeGameWhenItCan(game, *fresh);
  takeRewards(game, 6);
  // Still a single end after two games: only the closing of the new one counted.
  EXPECT_EQ(sceneOvers, 1);
  EXPECT_TRUE(saved(SOKey::achieve(16)));
  EXPECT_EQ(gamesInScene(), 0);
}

// From the kitchen's Next into the dining hall, played on the hard level to its own Next.
TEST(DiningHallFlow, TheKitchensNextLeadsHereAndItsPlayEndsIt) {
  // The save has no caught bird, so birdCatched7 can be true at the end only if the hall's play
  // caught it.
  Game game{{{"lastScene", "31"}}};
  game.start();
  ASSERT_EQ(game.place(), "module3 1");
  game.finishScene();
  game.next();
  ASSERT_EQ(game.place(), "module3 2");
  ASSERT_TRUE(diningHall());
  game.finishScene();
  EXPECT_TRUE(game.find("module3/next"));
  // Achievement 17 and card 6 belong to the hard level, which is the one registered for
  // finishScene().
  EXPECT_TRUE(asBool(game.saved("userdata0", SOKey::achieve(17))));
  EXPECT_TRUE(asBool(game.saved("userdata0", SOKey::cardCollected("6"))));
  EXPECT_TRUE(asBool(game.saved("userdata0", "birdCatched7")));
  game.next();
  EXPECT_EQ(game.place(), "module3 3");
}

}  // namespace
}  // namespace app
