/*
 * Checks the short walk: the emperor says one line, the line closes by itself or on a tap, he
 * walks from pos1 to pos2, and the scene ends. The fixture stops on the frame the scene appears,
 * so the tests can time the line and the walk from the game's clock. One test hosts the scene
 * without its module, to see that disposal alone stops the birds and the frame steps.
 */
#include <cstdlib>

#include "app/views/components/OperaBody.h"
#include "app/views/components/Prompt.h"
#include "engine/assets/AssetStore.h"
#include "tests/app/Scene43.h"

namespace app {
namespace {

// The condition in the wait assigns `scene` as it tests it, so the scene is held from its first
// frame and no early event is missed. If it never appears, `scene` stays null and the tests stop
// at their first assert.
struct Walk43 : ::testing::Test {
  explicit Walk43(Json::object_t save = {{"lastScene", "43"}}) : game(std::move(save)) {
    // Up to the frame the scene comes on the stage.
    EXPECT_TRUE(game.advanceUntil([&] { return (scene = walkScene()) != nullptr; }, 15)) << "no walk";
    if (scene)
      MC::instance().currentModule->addEventListener(DurvanScene::SCENE_OVER,
                                                     unowned([this] { ++sceneOvers; }));
  }

  // Returns copies in the order played, so `sounding` tells the state at the call; ask again after
  // time has passed.
  std::vector<engine::testing::RecordingBackend::Played> birds() {
    std::vector<engine::testing::RecordingBackend::Played> heard;
    for (const auto& entry : game.sounds().played()) {
      if (entry.name == "bird") heard.push_back(entry);
    }
    return heard;
  }

  Game game;
  Ref<Scene43> scene;
  int sceneOvers = 0;
};

TEST_F(Walk43, TheEmperorSpeaksAtFrame45AndWalksOnceHisLineHasClosedByItself) {
  ASSERT_TRUE(scene);
  EXPECT_EQ(scene->crtKnowledgeIndex, 12);
  EXPECT_EQ(game.saved("userdata0", "lastScene"), "43");
  EXPECT_EQ(scene->birdIndex(), -1);
  EXPECT_EQ(scene->king()->position(), Scene43::pos1);
  EXPECT_FALSE(scene->king()->touchable());

  ASSERT_TRUE(game.advanceUntil([&] { return scene->bubble() != nullptr; }, 3));
  EXPECT_EQ(scene->count(), Scene43::SAY_AT);
  EXPECT_EQ(scene->bubble()->position(), (Point{409, 643}));
  const double said = game.seconds();
  const double shown = Prompt::hideTime(Scene43::kingLine, 3);
  // Stops 0.1 s before the bubble's time is up, when he must still stand at pos1. He sets off 0.5
  // s after that time, once the bubble has shrunk away.
  game.advanceSeconds(shown - 0.1);
  EXPECT_EQ(scene->king()->position(), Scene43::pos1) << "he stands while he speaks";
  ASSERT_TRUE(game.advanceUntil([&] { return scene->walking(); }, 2));
  EXPECT_NEAR(game.seconds() - said, shown + 0.5, 0.1) << "the bubble's time and its shrink";

  const double set = game.seconds();
  ASSERT_TRUE(game.advanceUntil([&] { return sceneOvers > 0; }, 4));
  EXPECT_NEAR(game.seconds() - set, Scene43::walkSeconds, 0.1);
  EXPECT_EQ(scene->king()->position(), Scene43::pos2);
  EXPECT_TRUE(game.find("module4/next"));
  // Long after the arrival, neither a second end nor a further step may come.
  game.advanceSeconds(5);
  EXPECT_EQ(sceneOvers, 1);
  EXPECT_EQ(scene->king()->position(), Scene43::pos2);
}

TEST_F(Walk43, ATapOnTheLineStartsTheWalkOnceItHasShrunk) {
  ASSERT_TRUE(scene);
  // Waits for the full scale of 1, so that the tap meets a line that has finished growing.
  ASSERT_TRUE(game.advanceUntil([&] { return scene->bubble() && scene->bubble()->scaleX() == 1; }, 3));
  const Point at = centreOf(*scene->bubble());
  game.tap(at.x, at.y);
  const double tapped = game.seconds();
  ASSERT_TRUE(game.advanceUntil([&] { return scene->walking(); }, 4));
  // Only the shrink of 0.5 s is left; the rest of the reading time is skipped.
  EXPECT_NEAR(game.seconds() - tapped, 0.5, 0.1);
  game.advanceSeconds(1.5);
  const Point halfway = scene->king()->position();
  EXPECT_GT(halfway.x, Scene43::pos1.x);
  EXPECT_LT(halfway.x, Scene43::pos2.x);
  if (const char* folder = std::getenv("COURT_SCREENSHOTS"))
    game.screenshot(std::filesystem::path(folder) / "walk-midway.png");
  ASSERT_TRUE(game.advanceUntil([&] { return sceneOvers > 0; }, 2));
}

TEST_F(Walk43, TheBirdsSingFromTheScenesStoreTwiceMoreAtTheEffectsVolume) {
  ASSERT_TRUE(scene);
  // One recorded play that carries its loop count, not a new play for each repeat.
  ASSERT_EQ(birds().size(), 1u);
  EXPECT_EQ(birds()[0].loops, Scene43::birdLoops);
  EXPECT_EQ(birds()[0].volume, 1);
  EXPECT_TRUE(birds()[0].sounding);
}

// Hosted above a quiet loading page, so that only the scene's own disposal can stop what it started.
TEST(Walk43Disposal, DisposedMidWalkTheSceneStopsItsBirdsAndTakesNoStepMore) {
  Game game{{{"lastScene", "43"}}};
  game.start();
  game.toLoadingPage();
  // The scene takes its pictures from a store handed to it, so the test fills one itself and waits
  // until the background is in before building the scene.
  const auto store = make<AssetStore>();
  store->enqueue("assets/module4/scene43");
  store->loadQueue({});
  ASSERT_TRUE(game.advanceUntil([&] { return store->hasTexture("bg43"); }, 5));
  // Marks where this scene's sounds begin, so that the loop at the end looks at no earlier ones.
  const std::size_t before = game.sounds().played().size();
  const auto scene = game.host()->addChild(make<Scene43>(store));
  ASSERT_TRUE(game.advanceUntil([&] { return scene->walking(); }, 12));
  game.advanceSeconds(1);
  // Strong references to the emperor and the scene keep both readable after the removal.
  const Ref<OperaBody> king = scene->king();
  const Point stoodAt = king->position();
  const int count = scene->count();
  game.host()->removeChild(scene, true);
  // The walk ends within 4 s of its start, as the first test shows, and one second has passed;
  // left running, it would have reached pos2 by now.
  game.advanceSeconds(4);
  EXPECT_EQ(king->position(), stoodAt) << "the walk went on";
  EXPECT_EQ(scene->count(), count) << "the frame step went on";
  ASSERT_GT(game.sounds().played().size(), before);
  for (std::size_t i = before; i < game.sounds().played().size(); ++i) {
    const auto& heard = game.sounds().played()[i];
    EXPECT_FALSE(heard.name == "bird" && heard.sounding) << "the birds outlast the scene";
  }
}

// The volume is set in the save, so it already holds when the scene starts its birds.
struct Walk43Silent : Walk43 {
  Walk43Silent() : Walk43({{"lastScene", "43"}, {"SFXVOL", 0.0}}) {}
};

TEST_F(Walk43Silent, WithTheEffectsVolumeAtNothingTheBirdsAreSilent) {
  ASSERT_TRUE(scene);
  for (const auto& heard : birds()) EXPECT_EQ(heard.volume, 0);
}

}  // namespace
}  // namespace app
