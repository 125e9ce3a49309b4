/*
 * Plays the dressing scene through simulated touches and checks what a player would see, hear and
 * have saved. The fixture starts a game whose save resumes at scene 12, waits for the scene, and
 * on request opens the box and solves the puzzle until the carousel takes drags. From there the
 * tests tap or drag, let game time pass, and compare the front robe, hint bar, comment bubble and
 * rewards with the pack's own texts. The helpers from Scene12.h stop on fatal assertions that end
 * just the helper, so a test has to check HasFatalFailure() before going on.
 */
#include <nlohmann/json.hpp>

#include "app/models/SOKey.h"
#include "app/views/components/Prompt.h"
#include "app/views/global/TopBar.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/display/TextField.h"
#include "tests/app/Scene12.h"

namespace app {
namespace {

const std::filesystem::path hintFile = "assets/module1/scene12/hint12.json";

std::string hint(const std::string& key) {
  static const Json texts = Json::parse(readFile(engine::testing::standInPack() / hintFile).value())["hint"];
  return texts.value(key, "");
}

// Both rewards of the scene earned before: the right robe only calls `sceneOver`, and nothing masks the scene.
const Json::object_t rewardsEarned{{SOKey::cardCollected("0"), true}, {SOKey::achieve(2), true}};

// The game sits in an optional so that a test can pick the save and driver options before it is
// built, or run several games in turn. `scene` is declared after `game` and so is released first
// when the fixture goes.
class Dressing : public ::testing::Test {
 protected:
  void start(Json::object_t save = {}, engine::testing::DriverOptions options = {}) {
    // emplace keeps a "lastScene" the caller has already put in the save; otherwise the game
    // resumes at 12.
    save.emplace("lastScene", "12");
    game.emplace(save, std::move(options));
    game->start();
  }
  // The game resumed at the dressing scene.
  void open(Json::object_t save = {}, engine::testing::DriverOptions options = {}) {
    start(std::move(save), std::move(options));
    ASSERT_TRUE(game->advanceUntil([&] { return (scene = scene12()) != nullptr; }, 10)) << "no dressing scene";
  }
  // ...and on until the carousel turns with drags.
  void spinning(Json::object_t save = {}, engine::testing::DriverOptions options = {}) {
    open(std::move(save), std::move(options));
    if (HasFatalFailure()) return;
    openBoxAndSolve(*game, *scene);
  }

  // An absent bar reads the same as an empty one, so tests can ask before the first judgement.
  std::string hintBar() {
    const auto text = game->find<TextField>("scene12/hintBar/text");
    return text ? text->text() : "";
  }
  // Judging the same robe twice writes the same text; emptying the bar first makes a new judgement
  // visible.
  void clearHintBar() {
    if (const auto text = game->find<TextField>("scene12/hintBar/text")) text->setText("");
  }
  // The index in the carousel's list of the robe at the front.
  int frontPosition() {
    // The list order differs from game to game, so a robe is located by its type. The result is a
    // place in that list, not a robe number.
    const auto& items = scene->items();
    return static_cast<int>(std::ranges::find(items, frontRobe(*scene), &Cloth2::type) - items.begin());
  }
  // Counts Prompts that are direct children of the scene, whichever robe they belong to, so a
  // leftover bubble shows even when comment() no longer points to it.
  int bubbles() {
    return static_cast<int>(std::ranges::count_if(
        scene->children(), [](const auto& child) { return std::dynamic_pointer_cast<Prompt>(child) != nullptr; }));
  }

  std::optional<Game> game;
  Ref<Scene12> scene;
};

// Sorting the order and comparing it with 0 to 4 proves that no robe is missing or doubled. The
// two sets then show that, over 200 seeds, the exclusion of the task robe still lets each of the
// five come first and each be the task.
TEST(DressingRobes, TheRobeToFindNeverComesOutAtTheFront) {
  Game game;
  std::set<int> firsts, tasks;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    Random::current().reseed(seed);
    const int task = static_cast<int>(Random::current().next() * Scene12::robeCount);
    const auto order = Scene12::robeOrder(task);
    auto sorted = order;
    std::ranges::sort(sorted);
    ASSERT_EQ(sorted, (std::array{0, 1, 2, 3, 4})) << "seed " << seed;
    EXPECT_NE(order.front(), task) << "seed " << seed;
    firsts.insert(order.front());
    tasks.insert(task);
  }
  EXPECT_EQ(firsts.size(), 5u) << "every robe can come first when it is not the one to find";
  EXPECT_EQ(tasks.size(), 5u);
}

// The three drags of 60 points or their mirror show that the last move sets the distance: ending
// 50 to 60 turns one robe, ending 20 to 60 turns two. A 10-point gesture turns none, although its
// last move is also 10.
TEST_F(Dressing, EachReleaseSnapsByTheLastMoveAndJudgesTheFrontRobe) {
  spinning(rewardsEarned);
  ASSERT_FALSE(HasFatalFailure());
  const Point from{120, 320};
  const struct {
    const char* gesture;
    std::vector<double> moves;  // x of each move report after the press at 0
    bool stationary;            // a stationary report before the release
    int steps;                  // rightwards
    // When the judgement is due after the release. The test looks 0.1 s before and 0.1 s after it,
    // so 0.5 is checked at 0.4 and 0.6.
    double seconds;
  } cases[] = {
      {"a tap that moves 10 points", {10}, false, 0, 0.5},
      {"60 points, ending with a 10-point move", {25, 50, 60}, false, 1, 0.5},
      {"60 points, ending with a 40-point move", {10, 20, 60}, false, 2, 1},
      {"a stationary frame before the release", {25, 50, 60}, true, 0, 0.5},
      {"a leftward drag ending with a 40-point move", {-10, -20, -60}, false, -2, 1},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.gesture);
    const int before = frontPosition();
    // Adding 5 keeps the index in range for leftward turns: from place 0 with -2 steps, (0 - 2 +
    // 5) % 5 is 3.
    const std::string expected =
        scene->items()[static_cast<std::size_t>((before + each.steps + 5) % 5)]->type;
    clearHintBar();
    game->press(from);
    for (const double x : each.moves) game->move({from.x + x, from.y});
    // Reports the finger at the same x as the last move, so the final report has no travel and the
    // carousel falls back to the robe it started from despite the 60 points dragged.
    if (each.stationary) game->touch({{0, TouchPhase::Stationary, {from.x + each.moves.back(), from.y}}});
    game->release({from.x + each.moves.back(), from.y});
    game->advanceSeconds(each.seconds - 0.1);
    EXPECT_EQ(hintBar(), "") << "judged before the snap ended";
    game->advanceSeconds(0.2);
    EXPECT_EQ(frontRobe(*scene), expected);
    EXPECT_EQ(hintBar(), hint("hint-ok-" + expected));
    // The remainder is the signed distance to the nearest whole step, so an angle a hair under a
    // multiple passes as well as one a hair over.
    EXPECT_NEAR(std::remainder(scene->circle()->angle(), scene->circle()->dAngle()), 0, 1e-9);
    game->advanceSeconds(0.5);
  }
}

TEST_F(Dressing, EachRobeHasItsCommentAndTheRiderRobeShowsAPicture) {
  spinning(rewardsEarned);
  ASSERT_FALSE(HasFatalFailure());
  std::set<std::string> judged;
  for (int position = 0; position < Scene12::robeCount; ++position) {
    // The opening robe is judged by a tap, which turns nothing; the four spins that follow move
    // one place each, so five rounds meet five different robes.
    if (position == 0) {
      game->tap(120, 320);
      game->advanceSeconds(0.6);
    } else {
      spin(*game);
    }
    const std::string robe = frontRobe(*scene);
    judged.insert(robe);
    const auto comment = scene->comment().lock();
    ASSERT_TRUE(comment) << robe;
    EXPECT_EQ(comment->DisplayObject::parent(), scene.get());
    const std::string where = "632200";
    EXPECT_EQ(comment->id, (robe == "行服" ? "img" : hint("hint-head-" + robe)) + where) << robe;
    if (robe == "行服") {
      const auto picture = std::dynamic_pointer_cast<Image>(comment->getChildAt(0));
      ASSERT_TRUE(picture);
      EXPECT_EQ(picture->width(), 260) << "not the pack's \"hint-rider\"";
      EXPECT_EQ(picture->height(), 180);
    }
  }
  EXPECT_EQ(judged.size(), 5u);
}

// The second judgement empties scene->comment() at once, while the old bubble gets a further 0.6 s
// to leave the stage. The weak pointer `first` follows that bubble without keeping it alive.
TEST_F(Dressing, TheSameRobeAgainWhileItsCommentIsUpShowsNoNewBubble) {
  spinning(rewardsEarned);
  ASSERT_FALSE(HasFatalFailure());
  game->tap(120, 320);
  game->advanceSeconds(0.6);
  const std::string robe = frontRobe(*scene);
  const Weak<Prompt> first = scene->comment();
  ASSERT_TRUE(first.lock());
  game->tap(120, 320);
  game->advanceSeconds(0.6);
  EXPECT_FALSE(scene->comment().lock());
  game->advanceSeconds(0.6);
  EXPECT_FALSE(first.lock()) << "the first bubble stays";
  EXPECT_EQ(bubbles(), 0);
  EXPECT_EQ(hintBar(), hint("hint-ok-" + robe));
}

// Spinning on cuts the right robe's comment short. The achievement and Next must still arrive, so
// neither may depend on the comment running its full time.
TEST_F(Dressing, WithTheCardCollectedNothingMasksAndAnEarlyHideStillGrants) {
  spinning({{SOKey::cardCollected("0"), true}, {SOKey::isFirstAchieve, true}});
  ASSERT_FALSE(HasFatalFailure());
  spinToTaskRobe(*game, *scene);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(game->find("scene12/cover"));
  ASSERT_TRUE(scene->comment().lock());
  const std::string task = frontRobe(*scene);
  spin(*game);  // the next judgement hides the comment long before its time
  EXPECT_NE(frontRobe(*scene), task) << "the carousel stops turning";
  game->advanceSeconds(0.5);
  EXPECT_EQ(game->saved("userdata0", SOKey::achieve(2)), true);
  EXPECT_TRUE(game->advanceUntil([&] { return game->find("module1/next") != nullptr; }, 4));
}

TEST_F(Dressing, TheRightRobeJudgedAgainWhileItsCommentIsUpEndsTheSceneOnceAfterTheBanner) {
  spinning({{SOKey::cardCollected("0"), true}, {SOKey::isFirstAchieve, true}});
  ASSERT_FALSE(HasFatalFailure());
  int overs = 0;
  // Listens before the right robe comes round, so that an early or a second SCENE_OVER is counted
  // too. One second after the repeated tap the count must be 0, and four seconds later exactly 1.
  MC::instance().currentModule->addEventListener(DurvanScene::SCENE_OVER, counting(overs));
  spinToTaskRobe(*game, *scene);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(scene->comment().lock());
  game->tap(120, 320);  // the same robe again, while its comment is up
  game->advanceSeconds(1);
  EXPECT_EQ(overs, 0) << "the end comes under the banner";
  game->advanceSeconds(4);
  EXPECT_EQ(overs, 1);
  EXPECT_TRUE(game->find("module1/next"));
}

TEST_F(Dressing, TheTopBarGivesWayOnlyOnAScreenOfTheDesignSize) {
  const struct {
    Size screen;
    bool debugger, shown;
  } cases[] = {{{1024, 768}, false, false}, {{1280, 800}, false, true}, {{1024, 768}, true, true}};
  for (const auto& each : cases) {
    SCOPED_TRACE(::testing::Message() << each.screen.width << "x" << each.screen.height
                                    << (each.debugger ? ", debugger" : ""));
    // Does not use open(), because the debugger case has to jump to the scene by hand between the
    // start and the wait.
    start({}, {.size = each.screen, .debugRuntime = each.debugger});
    // A debugging runtime wipes the stores, so it starts at the first scene.
    if (each.debugger) MC::instance().gotoModule(0, 1);
    ASSERT_TRUE(game->advanceUntil([] { return scene12() != nullptr; }, 10));
    game->advanceSeconds(1);
    EXPECT_EQ(TopBar::instance().visible(), each.shown);
    game.reset();
  }
}

TEST_F(Dressing, APackWithoutTheEmperorsCommentsStillEndsTheScene) {
  const TempFolder folder;
  const auto pack = folder.path() / "app";
  std::filesystem::copy(engine::testing::standInPack(), pack, std::filesystem::copy_options::recursive);
  Json table = Json::parse(readFile(pack / hintFile).value());
  // Drops just the bubble texts; the "hint-ok-" lines for the hint bar stay, so the scene still
  // has those to show.
  std::erase_if(table["hint"].get_ref<Json::object_t&>(), [](const auto& entry) {
    return std::string_view(entry.first).starts_with("hint-head-");
  });
  // The path is relative to the temporary folder and lands on the copied table, replacing it
  // before the game is started on this pack.
  folder.write(("app" / hintFile).string(), table.dump());
  spinning({}, {.assets = pack});
  ASSERT_FALSE(HasFatalFailure());
  // An empty comment is up when the right robe comes, so its own is refused: the rewards may not wait for it.
  game->tap(120, 320);
  // Outlasts the half-second snap of a tap, so the opening robe is judged and its empty comment is
  // up before the first spin.
  game->advanceSeconds(0.6);
  spinToTaskRobe(*game, *scene);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(game->find("cardPopUp")) << "the card waits for a bubble that never came";
  collectScene12Rewards(*game);
}

TEST_F(Dressing, NextDuringTheWaitForAFaceLeavesNothingRunning) {
  spinning(rewardsEarned);
  ASSERT_FALSE(HasFatalFailure());
  spinToTaskRobe(*game, *scene);
  ASSERT_TRUE(game->advanceUntil([&] { return game->find("module1/next") != nullptr; }, 10));
  // Without a face change still waiting at this point, leaving the scene would prove nothing about
  // cancelling it.
  ASSERT_TRUE(scene->faceChangePending());
  const Weak<Scene12> left = scene;
  // The fixture's own strong reference has to go first, or it would keep the scene alive and the
  // weak pointer would still lock.
  scene = nullptr;
  game->next();
  EXPECT_FALSE(left.lock());
  EXPECT_EQ(liveObjects().count("app::Scene12"), 0u);
  // Marks the end of the sound log on leaving. The loop below reads just the entries added after
  // it, over a stretch one second longer than faceSeconds, so a face change still running would
  // have had time to play its sound.
  const auto played = game->sounds().played().size();
  game->advanceSeconds(Scene12::faceSeconds + 1);
  for (std::size_t i = played; i < game->sounds().played().size(); ++i)
    EXPECT_FALSE(game->sounds().played()[i].name.starts_with("king")) << game->sounds().played()[i].name;
}

}  // namespace
}  // namespace app
