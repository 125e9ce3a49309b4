/*
 * Runs the greeting scene inside a whole game whose save puts the player at scene 14, and checks
 * its timed dialogue left alone, tapped through, and left halfway. The fixture starts the game,
 * waits for the scene and notes the second it was first seen, so the times in the tests count from
 * there. The tests then move the game's clock on and read the line number and the bubble that the
 * scene reports.
 */
#include "app/views/components/OperaBody.h"
#include "app/views/components/Prompt.h"
#include "tests/app/Bedroom.h"

namespace app {
namespace {

struct Greeting : ::testing::Test {
  void SetUp() override {
    game.start();
    // The scene does not exist yet when the game starts, so this polls for up to 10 s. The
    // assignment inside the condition keeps the scene it finds; no module, or a scene of another
    // type, gives null and the wait goes on.
    ASSERT_TRUE(game.advanceUntil(
        [&] {
          const auto module = MC::instance().currentModule;
          return (scene = module ? std::dynamic_pointer_cast<Scene14>(module->crtScene) : nullptr) != nullptr;
        },
        10));
    start = game.seconds();
  }
  // The bubble on screen, with its place.
  Ref<Prompt> bubble() { return scene->bubble().lock(); }
  bool nextShown() {
    const auto next = game.find("module1/next");
    return next && next->visible();
  }

  Game game{{{"lastScene", "14"}}};
  Ref<Scene14> scene;
  double start = 0;
};

TEST_F(Greeting, UntouchedItRunsByItselfToTheLastLineAtTheDoor) {
  struct Shown {
    int line;
    double at;
    Point place;
  };
  std::vector<Shown> shown;
  // The callback below holds references to these locals, while the game is a fixture member and
  // outlives them, so it is replaced by an empty one before the body ends.
  std::vector<double> kingAt;
  bool nextAtLine3 = false;
  bool pictured = false;
  game.setAfterFrame([&] {
    const auto p = bubble();
    if (!pictured && shown.size() == 2 && game.seconds() - start > shown[1].at + 1) {
      pictured = true;
      game.screenshot(std::filesystem::path(BUILD_DIR) / "greeting.png");
    }
    // A line is noted at the first frame that shows a bubble under a new index. Index 8 is the
    // walk back and has no bubble, so the list runs 1 to 7 and then 9: eight entries.
    if (p && (shown.empty() || shown.back().line != scene->talkIndex())) {
      shown.push_back({scene->talkIndex(), game.seconds() - start, {p->x(), p->y()}});
      if (scene->talkIndex() == 3) nextAtLine3 = game.find("module1/next") != nullptr;
    }
  });
  EXPECT_EQ(scene->king()->x(), Scene14::pos1.x);
  EXPECT_FALSE(scene->king()->touchable());
  game.advanceSeconds(1.1);
  EXPECT_NE(scene->king()->x(), Scene14::pos1.x) << "walking in after 1 s";
  ASSERT_TRUE(game.advanceUntil([&] { return scene->talkIndex() == 9; }, 90));
  game.setAfterFrame({});
  ASSERT_EQ(shown.size(), 8u);
  EXPECT_NEAR(shown[0].at, 4, 0.25) << "1 s from the scene's build, then the 3 s walk";
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(shown[i].line, i + 1);
    const Point speaker = i % 2 == 0 ? Scene14::pos2 : Scene14::pos3;
    EXPECT_EQ(shown[i].place, (Point{speaker.x + 10, speaker.y - 20})) << "line " << i + 1;
  }
  EXPECT_EQ(shown[7].line, 9);
  EXPECT_EQ(shown[7].place, (Point{757, 255}));
  EXPECT_GE(shown[7].at - shown[6].at, 3) << "the walk back";
  EXPECT_EQ(scene->king()->x(), Scene14::pos1.x);
  EXPECT_TRUE(nextAtLine3) << "the task ends as line 3 shows";
  const auto taihou = std::ranges::count(game.sounds().played(), std::string("taihou"),
                                         &engine::testing::RecordingBackend::Played::name);
  EXPECT_EQ(taihou, 2) << "line 2 and the walk back";

  // The last line has no follower: a tap closes it and nothing comes.
  game.tap(100, 700);
  game.advanceSeconds(1);
  EXPECT_FALSE(bubble());
  EXPECT_EQ(scene->talkIndex(), 9);
}

TEST_F(Greeting, ATapMovesOneLineOnAndTapsDuringTheWalksDoNothing) {
  game.tap(100, 700);
  // The first line is due about 4 s in, after 1 s of waiting and a 3 s walk, so taps at 0 s and 2
  // s both come before it.
  game.advanceSeconds(2);
  game.tap(100, 700);
  EXPECT_EQ(scene->talkIndex(), 0) << "walking in";
  ASSERT_TRUE(game.advanceUntil([&] { return bubble() != nullptr; }, 3));
  for (int line = 1; line <= 4; ++line) {
    ASSERT_EQ(scene->talkIndex(), line);
    game.press({100, 700});
    game.release({100, 700});
    if (line == 2) {  // two taps while one bubble shrinks move on once
      game.press({100, 700});
      game.release({100, 700});
    }
    ASSERT_TRUE(game.advanceUntil([&] { return scene->talkIndex() == line + 1; }, 2));
    game.advanceSeconds(0.5);
    EXPECT_EQ(scene->talkIndex(), line + 1);
  }
  EXPECT_TRUE(nextShown());
}

TEST_F(Greeting, NextDuringTheWalkBackLeavesNothingRunningAndOpensTheMapBoundForArchery) {
  ASSERT_TRUE(game.advanceUntil([&] { return scene->talkIndex() == 8; }, 90));
  // Held weakly, so that the test does not keep the figure alive. The fixture still holds the
  // scene itself, so leaving must make the scene let go of its king.
  const Weak<OperaBody> king = scene->king();
  game.advanceSeconds(1);
  game.next();
  // Long enough for the rest of the 3 s walk, so a movement left running would have come to its
  // end by now.
  game.advanceSeconds(4);
  EXPECT_FALSE(king.lock()) << "the figure went with the scene";
  EXPECT_EQ(game.place(), "map 0>1");
  EXPECT_EQ(game.saved("userdata0", "lastScene"), "61map");
}

}  // namespace
}  // namespace app
