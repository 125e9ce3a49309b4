/*
 * Disposes of a module at 120 different moments of a scripted run and checks that nothing outlives
 * it. For each run length, Script drives Module9 frame by frame, then the controller clears it,
 * and weak references and the held() snapshot show what remains.
 */
#include "app/models/SOService.h"
#include "engine/anim/Tweener.h"
#include "engine/runtime/Runtime.h"
#include "tests/app/Held.h"
#include "tests/app/ModuleFixture.h"

namespace app::test {
namespace {

// The first 20 s of a module: loads, the Next button, the bird's flight, two banners and a card.
struct Script {
  ModuleGame& game;
  double t0 = 0;
  int done = 0;

  void step() {
    const double t = game.seconds() - t0;
    const auto scene = game.scene();
    // The times must ascend, since done walks the table in order and waits at the first entry not
    // yet due.
    const struct {
      double at;
      std::function<void()> act;
    } actions[] = {
        {0.5, [&] { game.tap("module9/next"); }},
        {2.0,
         [&] {
           scene->birdDelay = 100;
           scene->setBirdIndex(2);
         }},
        {3.5, [&] { scene->showAchievement(1); }},
        {5.0, [&] { game.tap(10, 700); }},
        {6.0, [&] { scene->showCard("3"); }},
        {9.0, [&] { game.tap("cardPopUp/ribbon"); }},
        {10.5, [&] { scene->showAchievement(2); }},
        {11.0, [&] { scene->sceneOver(); }},
        {12.0, [&] { game.tap("module9/next"); }},
        {15.0, [&] { scene->sceneOver(); }},
    };
    while (done < std::ssize(actions) && t >= actions[done].at) {
      // Entries 0 and 8 tap the Next button and need no scene. Any other entry that falls due
      // without one is skipped for good, as done still moves on.
      const bool ready = done == 0 || done == 8 || scene;
      if (ready) actions[done].act();
      ++done;
    }
  }
};

TEST(ModuleBase, ADisposalAtAnyMomentOfItsFirstTwentySecondsLeavesNothingBehind) {
  ModuleGame game;
  game.files().setLatency("assets/global/handbook/bird_collection_3", 2);
  MC& mc = MC::instance();
  mc.clearCrtModule();
  game.advanceSeconds(1);
  // Taken with no module present and after a second of rest, so that later snapshots compare with
  // an idle game.
  const Held baseline = held();
  for (int frames = 5; frames <= 600; frames += 5) {
    for (const std::string key : {"1_achieve", "2_achieve", "isFirstAchieve", "collection_card_3collected",
                                  "firstCard", "firstBird"})
      SOService::instance().setSO(key, false);
    Script script{game, game.seconds()};
    // Built with no frames advanced, so the loop below counts from the module's first frame.
    Weak<Module9> module = game.play(-1, 0);
    for (int frame = 0; frame < frames; ++frame) {
      script.step();
      game.advanceFrames(1);
    }
    const Weak<AssetStore> store = module.lock()->assetManager;
    mc.clearCrtModule();
    game.advanceSeconds(0.6);  // the loading clip slides away
    EXPECT_FALSE(module.lock()) << "at frame " << frames;
    EXPECT_EQ(mc.mcLayer->numChildren(), 0) << "at frame " << frames;
    EXPECT_FALSE(store.lock()) << "at frame " << frames;
    EXPECT_FALSE(game.find("cardPopUp")) << "at frame " << frames;
    EXPECT_EQ(held(), baseline) << "at frame " << frames;
    // Leftovers would carry into the following rounds, so the first failing length ends the sweep.
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace app::test
