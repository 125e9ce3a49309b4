/*
 * Runs module 9 in a simulated game and checks its life from the loading page through its scenes
 * to disposal. Each test builds its own ModuleGame, usually starts the module with play, and then
 * advances game time by hand, because folder loads and animations finish only as time passes. A
 * latency set on a folder holds a load open long enough to check the state in between. Ending a
 * scene with sceneOver puts up the next button, and tapping that button moves the module on.
 */
#include "app/models/SOService.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/components/base/DurvanModule.h"
#include "app/views/components/base/DurvanScene.h"
#include "app/views/global/TopBar.h"
#include "app/views/global/map/Map.h"
#include "engine/assets/AssetStore.h"
#include "engine/classic/TimelineClip.h"
#include "engine/display/Stage.h"
#include "engine/ui/PopUpManager.h"
#include "tests/app/ModuleFixture.h"

namespace app::test {
namespace {

TEST(ModuleBase, PlaysFromItsLoadingPageThroughTwoScenesToTheNextModuleAndPurgesOnDisposal) {
  ModuleGame game;
  // Set before play, so the folder is still loading during the first checks. The 0.6 s step
  // outlasts the 0.5 s latency, and the further 0.5 s gives the loading clip time to slide away.
  game.files().setLatency("assets/global/handbook/bird_collection_2", 0.5);
  const auto module = game.play();
  EXPECT_EQ(game.place(), "module9 -1");
  EXPECT_EQ(MC::instance().mcLayer->numChildren(), 1) << "the loading clip";
  EXPECT_FALSE(game.find("module9/next")) << "the first folder is loading";
  game.advanceSeconds(0.6);
  EXPECT_TRUE(game.find("module9/next"));
  game.advanceSeconds(0.5);
  EXPECT_EQ(MC::instance().mcLayer->numChildren(), 0) << "slid away once the first folder loaded";
  EXPECT_TRUE(module->assetManager->hasTexture("bird_collection_2"));
  EXPECT_TRUE(module->assetManager->hasTexture("background_2"));

  game.next();
  EXPECT_EQ(game.place(), "module9 0");
  EXPECT_EQ(game.saved("userdata0", "lastScene"), "91");
  EXPECT_TRUE(TopBar::instance().visible());
  EXPECT_EQ(module->numChildren(), 1) << "the loading page has gone";

  // The second scene's folder is slow: the still of the first one and the halo show meanwhile.
  game.files().setLatency("assets/global/handbook/bird_collection_3", 1);
  const auto first = game.scene();
  first->sceneOver();
  ASSERT_TRUE(module->nextButton);
  game.tap("module9/next");
  // Stops in the gap between the scenes: the first is already disposed and the second does not
  // exist until its folder has loaded.
  ASSERT_TRUE(game.advanceUntil([&] { return module->capture != nullptr; }, 2));
  EXPECT_TRUE(first->disposed());
  EXPECT_FALSE(first->assetManager);
  EXPECT_TRUE(game.find("module9/next/loadingHalo"));
  EXPECT_FALSE(module->nextButton->touchable());
  ASSERT_TRUE(game.advanceUntil([&] { return game.scene() != nullptr; }, 3));
  EXPECT_EQ(game.place(), "module9 1");
  EXPECT_FALSE(module->capture || module->nextButton);
  EXPECT_FALSE(module->assetManager->hasTexture("bird_collection_2"));
  EXPECT_TRUE(module->assetManager->hasTexture("bird_collection_3"));

  // Keeps its own reference, since the module drops its assetManager on disposal and the purge
  // could not be checked through it.
  const auto store = module->assetManager;
  ASSERT_TRUE(store->hasTexture("bird_collection_3"));
  game.scene()->sceneOver();
  game.next();
  EXPECT_EQ(game.place(), "map 1>2") << "nextModule";
  EXPECT_EQ(game.saved("userdata0", "completedModules").back(), 1);
  EXPECT_FALSE(module->crtScene);

  MC::instance().clearCrtModule();
  EXPECT_TRUE(module->disposed());
  EXPECT_FALSE(module->assetManager);
  EXPECT_FALSE(store->hasTexture("bird_collection_3")) << "purged";
}

TEST(ModuleBase, StartsAtItsSkipIndexAndLoadsOnlyTheFolderOfACaughtBird) {
  for (const bool caught : {false, true}) {
    ModuleGame game({{"birdCatched2", caught}});
    const auto module = game.play(0);
    EXPECT_EQ(game.place(), "module9 0");
    EXPECT_FALSE(game.find("module9/next"));
    EXPECT_EQ(module->numChildren(), 2) << "the loading page stays beneath";
    EXPECT_EQ(module->assetManager->hasTexture("bird_collection_2"), !caught);
    EXPECT_EQ(module->checkBird(2), caught);
  }
}

TEST(ModuleBase, TheNextButtonShakesAtOnceThenSixSecondsFromStartToStart) {
  ModuleGame game;
  const auto module = game.play(1);
  game.scene()->sceneOver();
  const auto button = module->nextButton;
  std::vector<double> starts;
  bool shaking = false;
  // A start is a frame where the button is turned after one where it was straight, so the later
  // frames of the same shake are not counted.
  game.setAfterFrame([&] {
    const bool now = button->rotation() != 0;
    if (now && !shaking) starts.push_back(game.seconds());
    shaking = now;
  });
  const double t0 = game.seconds();
  // Fourteen seconds hold the starts near 0, 6 and 12; a fourth would come only near 18.
  game.advanceSeconds(14);
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_NEAR(starts[0] - t0, 0, 0.1);
  EXPECT_NEAR(starts[1] - starts[0], 6, 0.1);
  EXPECT_NEAR(starts[2] - starts[1], 6, 0.1);

  // A second end replaces the button; tapping it stops the shakes.
  game.scene()->sceneOver();
  EXPECT_TRUE(button->disposed());
  game.tap("module9/next");
  starts.clear();
  game.advanceSeconds(0.1);
  // The hook refers to locals that are destroyed before the game, so it is removed while they
  // still exist.
  game.setAfterFrame({});
}

TEST(ModuleBase, AGameHidesAndShowsTheNextButtonAndWithoutOneNothingHappens) {
  ModuleGame game;
  const auto module = game.play(0);
  const auto child = game.scene()->addChild(make<Sprite>());
  // With no button yet, neither event may create one. The sender sits inside the scene, so the
  // events have to travel up to reach the module.
  child->dispatchEventWith("hideNext", true);
  child->dispatchEventWith("showNext", true);
  EXPECT_FALSE(module->nextButton);
  game.scene()->sceneOver();
  child->dispatchEventWith("hideNext", true);
  EXPECT_FALSE(module->nextButton->visible());
  child->dispatchEventWith("showNext", true);
  EXPECT_TRUE(module->nextButton->visible());
}

TEST(ModuleBase, ADisposalWhileTheFolderLoadsIsNeverCalledBack) {
  ModuleGame game;
  game.files().setLatency("assets/global/handbook/bird_collection_2", 1);
  MC& mc = MC::instance();
  mc.clearCrtModule();
  const auto module = make<Module9>(0);
  mc.currentModule = module;
  game.find<Sprite>("contentLayer")->addChild(module);
  game.advanceFrames(2);
  // Disposed two frames into a one-second load. The two seconds that follow run past the load's
  // end, when a late callback would show up as a scene or a leftover clip.
  mc.clearCrtModule();
  game.advanceSeconds(2);
  EXPECT_FALSE(module->crtScene);
  EXPECT_EQ(mc.mcLayer->numChildren(), 0);
}

}  // namespace
}  // namespace app::test
