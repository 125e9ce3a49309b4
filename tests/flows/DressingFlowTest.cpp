/*
 * Plays the dressing scene from its opening line to the bedroom in one long test, since each stage
 * can be reached only through the one before. The test acts with taps and drags, then waits with
 * advanceUntil for the scene to reach its next state, so a stage that never comes fails at its own
 * assertion. Texts are compared with the scene's own hint file, and sounds are counted from the
 * harness's record of everything played. The robe to find is read from the scene, and the steps
 * that depend on it are worked out from there.
 */
#include <nlohmann/json.hpp>

#include "app/models/SOKey.h"
#include "app/views/components/LionMC.h"
#include "app/views/components/Prompt.h"
#include "app/views/global/TailBar.h"
#include "engine/core/Files.h"
#include "engine/display/TextField.h"
#include "tests/app/Scene12.h"

namespace app {
namespace {

// The file is parsed at the first call and kept for the later ones. A key it does not hold gives
// an empty string, not an error.
std::string hint(const std::string& key) {
  static const Json texts =
      Json::parse(readFile(engine::testing::standInPack() / "assets/module1/scene12/hint12.json").value())["hint"];
  return texts.value(key, "");
}

// Set SCENE12_SCREENSHOTS to a folder to keep the pictures.
void keep(Game& game, const char* name) {
  if (const char* folder = std::getenv("SCENE12_SCREENSHOTS"))
    game.screenshot(std::filesystem::path(folder) / name);
}

// Counts since the start of the game, so a check on one step takes the number before it and
// compares the difference.
int playedCount(Game& game, std::string_view name) {
  return static_cast<int>(std::ranges::count(game.sounds().played(), name, &engine::testing::RecordingBackend::Played::name));
}

TEST(DressingFlow, FromTheBoxThroughThePuzzleAndTheCarouselToTheBedroom) {
  Game game(Json::object_t{{"lastScene", "12"}});
  // Negative until the scene first exists. The hook runs after every frame and so catches the
  // first frame with the scene, even while game.start() is still advancing; the arrow's delay is
  // measured from there.
  double startedAt = -1;
  game.setAfterFrame([&] {
    if (startedAt < 0 && scene12()) startedAt = game.seconds();
  });
  game.start();
  ASSERT_TRUE(game.advanceUntil([] { return scene12() != nullptr; }, 10)) << "no dressing scene";
  // The start time is known, so the hook is taken off again.
  game.setAfterFrame({});
  const auto scene = scene12();
  const std::string task = Scene12::robes[static_cast<std::size_t>(scene->taskType())];
  // The robe to find does not lie in front at first, so the carousel has to be turned; the choice
  // of a wrong robe further down relies on this too.
  EXPECT_NE(scene->items().front()->type, task);
  EXPECT_EQ(scene->face(), "KingHappy");

  // The opening line, then the arrow to the box, which swings along its stroke.
  ASSERT_TRUE(game.advanceUntil([] { return LionMC::instance().p().lock() != nullptr; }, 2));
  EXPECT_EQ(LionMC::instance().lastContent(), hint("hint-start"));
  const auto holder = game.find<Sprite>("scene12/hintArrow");
  ASSERT_TRUE(holder && holder->numChildren() == 1);
  const auto arrow = holder->getChildAt(0);
  // Goes to 8.4 seconds after the scene began, however long the opening line took. The arrow must
  // still be hidden there and visible 0.2 seconds later, which puts its entrance between 8.4 and
  // 8.6.
  game.advanceSeconds(startedAt + 8.4 - game.seconds());
  EXPECT_FALSE(arrow->visible());
  game.advanceSeconds(0.2);
  EXPECT_TRUE(arrow->visible());
  // Starts beyond any real position, so the first frame sets both. After 45 frames they hold the
  // ends of the stroke, 0 and 30, give or take the part of a step that falls between two frames.
  double lowest = 1e9, highest = -1e9;
  for (int frame = 0; frame < 45; ++frame) {
    game.advanceFrames(1);
    lowest = std::min(lowest, arrow->x());
    highest = std::max(highest, arrow->x());
  }
  EXPECT_NEAR(lowest, 0, 1.5);
  EXPECT_NEAR(highest, 30, 1.5);
  keep(game, "scene12-box.png");

  // The box opens the puzzle, which grows out of it.
  game.waitForLion();
  const int boxScale = playedCount(game, "boxscale");
  game.tap("scene12/box");
  const auto puzzle = scene->puzzle();
  ASSERT_TRUE(puzzle);
  EXPECT_FALSE(game.find("scene12/hintArrow"));
  EXPECT_EQ(playedCount(game, "boxscale"), boxScale + 1);
  // Read before any further time is given, so this is the size the puzzle starts to grow from.
  EXPECT_DOUBLE_EQ(puzzle->scaleX(), 0.2);
  game.advanceSeconds(1.1);
  EXPECT_EQ(puzzle->scaleX(), 1);
  EXPECT_EQ(puzzle->x(), 0);
  EXPECT_EQ(puzzle->y(), 14);
  ASSERT_TRUE(game.advanceUntil([&] { return puzzle->ready(); }, 4));
  EXPECT_EQ(LionMC::instance().lastContent(), hint("hint-quizstart"));
  EXPECT_TRUE(LionMC::instance().lastTask());
  game.waitForLion();
  keep(game, "scene12-puzzle.png");
  solveByDrags(game, *puzzle);
  // A fatal assertion inside a helper leaves only the helper, so the test has to stop itself here.
  ASSERT_FALSE(::testing::Test::HasFatalFailure());

  // The puzzle goes back into the box, the lid flies off, and the robes fly out over a dimmed room.
  ASSERT_TRUE(game.advanceUntil([&] { return !scene->puzzle(); }, 4));
  // The scene has let go of the puzzle by now, but the reference taken above still allows a look
  // at it.
  EXPECT_FALSE(puzzle->parent());
  EXPECT_TRUE(scene->opened());
  const auto lid = game.find("scene12/box/lid");
  ASSERT_TRUE(lid);
  // The lid goes up first and then aside, so its x is noted before the flight and compared 400
  // further on.
  const double lidX = lid->x();
  game.advanceSeconds(0.25);
  EXPECT_EQ(lid->y(), -50);
  ASSERT_TRUE(game.advanceUntil([&] { return scene->quizSolved(); }, 1));
  EXPECT_EQ(lid->x(), lidX + 400);
  EXPECT_EQ(playedCount(game, "12clothfly"), 1);
  game.advanceSeconds(1.1);
  // White under black at 0.6 keeps 0.4 of its light: 255 * 0.4 = 102, which is 0x66 in each
  // channel.
  EXPECT_EQ(game.find<Image>("scene12/background")->color(), 0x666666u) << "the room is not dimmed as by 0.6 black";
  ASSERT_TRUE(game.advanceUntil([&] { return LionMC::instance().lastContent() == hint("hint-find-" + task); }, 2))
      << "the lion never names the robe";
  EXPECT_EQ(scene->face(), "kingLook");
  for (const auto& item : scene->items()) EXPECT_TRUE(item->parent()) << item->type << " never flew out";
  game.advanceSeconds(0.6);
  EXPECT_EQ(game.find("scene12/box")->x(), 1100);
  ASSERT_TRUE(game.advanceUntil([&] { return scene->spinning(); }, 12));

  // A rightward drag brings a wrong robe, one step or two: a face, its explanation in the bar, and the
  // emperor's comment.
  const int steps = scene->items()[1]->type == task ? 2 : 1;
  spin(game, 60, steps == 1 ? 10 : 40);
  const std::string wrong = frontRobe(*scene);
  EXPECT_EQ(wrong, scene->items()[static_cast<std::size_t>(steps)]->type);
  EXPECT_THAT(scene->face(), ::testing::AnyOf("kingLook", "KingNaughty"));
  EXPECT_EQ(game.find<TextField>("scene12/hintBar/text")->text(), hint("hint-ok-" + wrong));
  ASSERT_TRUE(scene->comment().lock());
  // The comment's id is its text followed by a fixed ending; the one robe named here has "img" in
  // place of a text.
  EXPECT_EQ(scene->comment().lock()->id, (wrong == "行服" ? "img" : hint("hint-head-" + wrong)) + "632200");
  EXPECT_FALSE(game.find("scene12/cover")) << "a wrong robe masks the scene";
  game.advanceSeconds(0.3);
  keep(game, "scene12-carousel.png");

  // The robe to find: stars, the first card with its ribbon and the first achievement, each once.
  const int stars = playedCount(game, "starsound");
  spinToTaskRobe(game, *scene);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  EXPECT_EQ(scene->face(), "KingHappy");
  EXPECT_EQ(playedCount(game, "starsound"), stars + 1);
  // Unlike after a wrong robe, the scene is masked now, and stays so until the rewards have been
  // collected.
  EXPECT_TRUE(game.find("scene12/cover")) << "the scene is open while the rewards come";
  EXPECT_FALSE(TailBar::instance().touchable()) << "the tail bar stays";
  collectScene12Rewards(game);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  EXPECT_EQ(playedCount(game, "getcard"), 1);
  EXPECT_EQ(playedCount(game, "getachieve"), 1);
  EXPECT_EQ(game.saved("userdata0", SOKey::cardCollected("0")), true);
  EXPECT_EQ(game.saved("userdata0", SOKey::achieve(2)), true);
  EXPECT_FALSE(game.find("scene12/cover"));

  // Judged right again: the scene is over again, and nothing is granted twice.
  ASSERT_TRUE(game.advanceUntil([&] { return !scene->comment().lock(); }, 10));
  // The emperor's comment has to be gone, and a second passed, before the tap that has the same
  // robe judged again.
  game.advanceSeconds(1);
  const auto next = game.find("module1/next");
  ASSERT_TRUE(next);
  game.tap(120, 320);
  // A Next button is there already, so only a different object proves that the scene was declared
  // over a second time.
  ASSERT_TRUE(game.advanceUntil([&] { return game.find("module1/next") != next; }, 10))
      << "no second \"sceneover\"";
  EXPECT_EQ(playedCount(game, "getcard"), 1);
  EXPECT_EQ(playedCount(game, "getachieve"), 1);

  // Next leads to the bedroom.
  game.next();
  // Scenes are counted from 0, so scene13, the third of module1, is place 2.
  EXPECT_EQ(game.place(), "module1 2");
  EXPECT_EQ(MC::instance().currentModule->crtScene->name(), "scene13");
}

}  // namespace
}  // namespace app
