/*
 * Plays, skips through and leaves story modules in a simulated game, and checks the scenes shown,
 * the textures loaded and what stays alive afterwards. A test builds a Game from a save whose
 * lastScene picks the starting scene, calls start(), then drives it by frames, seconds and taps
 * while reading the current module from the shared MC instance. A delay on a folder or picture,
 * set before the step that loads it, opens the gap between two scenes for inspection. Weak
 * pointers watch objects whose release is checked, so that the test itself does not keep them
 * alive.
 */
#include <functional>

#include "app/models/SOService.h"
#include "app/views/Module2.h"
#include "app/views/global/TopBar.h"
#include "app/views/global/books/BooksManager.h"
#include "engine/anim/Tweener.h"
#include "engine/assets/AssetStore.h"
#include "engine/display/TextField.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/TempFolder.h"
#include "tests/app/Bedroom.h"
#include "tests/app/Scene11.h"

namespace app {
namespace {

// The store a scene was built with.
struct SceneStore : DurvanScene {
  // The using-declaration below makes the inherited member nameable here, and the pointer to it
  // still has DurvanScene as its class, so it applies to any scene without a cast. The store is
  // dereferenced, so the scene must have one.
  static const AssetStore& of(const DurvanScene& scene) { return *(scene.*&SceneStore::assetManager); }
  // Shares ownership, unlike of(): a caller that wants to see the store die must keep only a weak
  // pointer made from it.
  static Ref<AssetStore> ref(const DurvanScene& scene) { return scene.*&SceneStore::assetManager; }
  using DurvanScene::assetManager;
};

// Each scene of the module on screen, in play order, with the birds whose pictures its load brought.
struct Played {
  // The three lists run in parallel: entry i of each belongs to the i-th scene played.
  std::vector<std::string> scenes;
  // The lastScene value in the save while that scene is up, read before it is finished.
  std::vector<std::string> codes;
  // -1 stands for a scene whose store holds no bird picture.
  std::vector<int> birds;
};

// Enters the module without a start index, then presses Next once per round until the module is
// replaced or hidden. The first round finds no scene, as the loading page is up, and records
// nothing; four scenes therefore take five rounds. The limit of eight ends the loop if Next leads
// nowhere.
Played playFromItsLoadingPage(Game& game, int index) {
  Played played;
  MC::instance().gotoModule(index);
  game.advanceFrames(2);
  EXPECT_EQ(game.place(), MC::instance().currentModule->moduleName() + " -1");
  // A copy of the reference, so the module can still be compared and asked for its visibility
  // after MC has moved on to another.
  const auto module = MC::instance().currentModule;
  for (int steps = 0; MC::instance().currentModule == module && module->visible() && steps < 8; ++steps) {
    if (const auto& scene = module->crtScene) {
      played.scenes.push_back(scene->name());
      played.codes.push_back(game.saved("userdata0", "lastScene"));
      int bird = -1;
      // No break on a hit: if a store held several birds, the highest number would be recorded.
      for (int b = 0; b <= 12; ++b) {
        if (SceneStore::of(*scene).hasTexture("bird_collection_" + std::to_string(b))) bird = b;
      }
      played.birds.push_back(bird);
      // The scene is brought to its end before Next is pressed; the loading page has no scene and
      // goes straight to the press.
      game.finishScene();
    }
    game.next();
  }
  return played;
}

// The opera is the last module: the ending follows it.
TEST(StoryModules, EachPlaysItsScenesFromItsLoadingPageWithTheirBirdsAndHandsOverToTheMap) {
  struct Case {
    // The position in the module list, which differs from the number in the scene names: index 1
    // plays scene61 and scene62, index 2 plays scene21 and scene22.
    int index;
    std::vector<std::string> scenes, codes;
    std::vector<int> birds;
    const char* map;
  };
  const Case cases[] = {
      {0, {"scene11", "scene12", "scene13", "scene14"}, {"11", "12", "13", "14"}, {0, -1, 1, -1}, "map 0>1"},
      {1, {"scene61", "scene62"}, {"61", "62"}, {2, 3}, "map 1>2"},
      {2, {"scene21", "scene22"}, {"21", "22"}, {4, 5}, "map 2>3"},
      {3, {"scene34", "scene31", "scene32", "scene33"}, {"34", "31", "32", "33"}, {-1, 6, 7, 8}, "map 3>4"},
      {4, {"scene41", "scene42", "scene43", "scene44"}, {"41", "42", "43", "44"}, {9, 10, -1, -1}, "map 4>5"},
      {5, {"scene51", "scene52"}, {"51", "52"}, {11, 12}, "interlude"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // A new game for each case, so no module starts from the progress an earlier one saved.
    Game game(Json::object_t{{"lastScene", "52"}});
    game.start();
    const Played played = playFromItsLoadingPage(game, c.index);
    EXPECT_EQ(played.scenes, c.scenes);
    EXPECT_EQ(played.codes, c.codes);
    EXPECT_EQ(played.birds, c.birds);
    EXPECT_EQ(game.place(), c.map);
  }
}

// A start index that names no scene (the module list passes a damaged resume code's digit minus 1) opens the
// module's loading page, picture and all, as -1 does, with a log line: the module is neither skipped nor
// counted as completed.
TEST(StoryModules, AStartIndexThatNamesNoSceneOpensTheLoadingPageAsMinusOneDoes) {
  Game game(Json::object_t{{"lastScene", "52"}});
  game.start();
  const Json completed = game.saved("userdata0", "completedModules");
  for (int index = 0; index < std::ssize(MC::modules); ++index) {
    // One past the last scene, a number far beyond it, and a negative one other than -1. With four
    // scenes, valid indices are 0 to 3, so 4 is the first that names none.
    for (const int start : {MC::modules[static_cast<std::size_t>(index)].sceneCount, 9, -2}) {
      SCOPED_TRACE(std::to_string(index) + " at " + std::to_string(start));
      // Made anew before each jump, so the text checked below comes from this jump and not from an
      // earlier one.
      const LogCapture log;
      MC::instance().gotoModule(index, start);
      game.advanceFrames(2);
      const auto module = MC::instance().currentModule;
      EXPECT_EQ(game.place(), module->moduleName() + " -1");
      EXPECT_TRUE(game.find(module->name() + "/next"));
      const auto page = std::dynamic_pointer_cast<Sprite>(module->getChildAt(0));
      ASSERT_TRUE(page);
      EXPECT_EQ(page->numChildren(), 2) << "the paper and the module's picture";
      EXPECT_THAT(log.text(), HasSubstr(module->moduleName() + " has no scene " + std::to_string(start)));
    }
  }
  EXPECT_EQ(game.saved("userdata0", "completedModules"), completed);
  // The last module of the list is still open at its loading page; Next must lead to its first
  // scene, as from an ordinary loading page.
  game.next();
  EXPECT_EQ(game.place(), "module5 0");
}

// Bird 2 belongs to scene61 and is marked caught, so its picture must be absent. Bird 3 of scene62
// is not caught and must be present, which shows that the first check does not pass merely because
// no bird is ever loaded.
TEST(StoryModules, ACaughtBirdsPicturesStayOutOfTheLoad) {
  Game game(Json::object_t{{"lastScene", "61"}, {"birdCatched2", true}});
  game.start();
  ASSERT_EQ(game.place(), "module6 0");
  EXPECT_FALSE(SceneStore::of(*MC::instance().currentModule->crtScene).hasTexture("bird_collection_2"));
  MC::instance().gotoModule(1, 1);
  game.advanceFrames(2);
  EXPECT_TRUE(SceneStore::of(*MC::instance().currentModule->crtScene).hasTexture("bird_collection_3"));
}

TEST(StoryModules, TheStudyLoadsTheEmperorsFacesWithTheLibraryOnly) {
  for (const auto& [code, faces] : {std::pair{"21", true}, {"22", false}}) {
    SCOPED_TRACE(code);
    Game game(Json::object_t{{"lastScene", code}});
    // The faces come late: the library waits for them, the study does not.
    game.files().setLatency(Module2::KING_EXP, 3);
    game.start();
    const auto module = MC::instance().currentModule;
    // Checked right after the start, while the three second delay still runs: the library has no
    // scene yet, the study already has one.
    EXPECT_EQ(module->crtScene == nullptr, faces);
    ASSERT_TRUE(game.advanceUntil([&] { return module->crtScene != nullptr; }, 4));
    const AssetStore& store = SceneStore::of(*module->crtScene);
    for (const char* frame : {"KingHappy_000", "kingLook_000", "KingNaughty_000"})
      EXPECT_EQ(store.hasTexture(frame), faces) << frame;
  }
}

TEST(StoryModules, TheAttendantStaysOverTheStillUntilTheDressingRoomIsLoadedAndHearsNoMore) {
  Game game(Json::object_t{{"lastScene", "11"}, {"birdCatched0", true}});
  game.start();
  const auto module = MC::instance().currentModule;
  // Weak, so that the last check can tell whether the game has let the scene go. The attendant is
  // held strongly instead, to be examined after its removal.
  const std::weak_ptr<Scene11> scene = rearHall();
  playScene11(game);
  const auto eunuch = scene.lock()->eunuch();
  ASSERT_TRUE(eunuch);
  game.advanceSeconds(6);  // its line has gone

  // Must be set before the tap that starts the load. The two seconds leave time to look at the
  // state in which the old scene is disposed and the new one has not come.
  game.files().setLatency("assets/module1/scene12", 2);
  game.tap("module1/next");
  ASSERT_TRUE(game.advanceUntil([&] { return scene.lock()->disposed(); }, 2));
  EXPECT_TRUE(game.find("module1/capture"));
  EXPECT_EQ(eunuch->parent(), MC::instance().mcLayer.get());
  EXPECT_EQ(module->crtScene, scene.lock()) << "still the current scene";

  // Its click is bound to the disposed scene; the top bar still reads the scene's page.
  game.tap(890, 450);
  // Frames for a prompt to appear, had the click still been heard.
  game.advanceFrames(2);
  EXPECT_FALSE(game.find("prompt"));
  TopBar::instance().bookClickedHandler();
  EXPECT_EQ(std::pair(BooksManager::requested().book, BooksManager::requested().page), std::pair(1, 0));
  BooksManager::closeCtrBook();

  ASSERT_TRUE(game.advanceUntil([&] { return game.find("module1/scene12") != nullptr; }, 3));
  EXPECT_FALSE(eunuch->parent());
  EXPECT_FALSE(eunuch->isPlaying());
  EXPECT_TRUE(scene.expired()) << "let go once the attendant has gone";
}

// The attendant walks in on the classic overlay, drawn above every scene, and would stand over the button.
TEST(StoryModules, AtTheEndOfTheRearHallTheNextButtonStandsAboveTheAttendantUntilTheDressingRoomIsLoaded) {
  Game game(Json::object_t{{"lastScene", "11"}, {"birdCatched0", true}});
  game.start();
  const std::weak_ptr<Scene11> scene = rearHall();
  playScene11(game);
  const auto eunuch = scene.lock()->eunuch();
  ASSERT_TRUE(eunuch);
  const auto next = game.find("module1/next");
  ASSERT_TRUE(next);
  // Child order decides what is drawn on top, and only between siblings. The button sits in a
  // holder, so it is the holder, as a direct child of the overlay, whose index is compared with
  // the attendant's.
  const auto drawnAbove = [&] {
    const auto& overlay = *MC::instance().mcLayer;
    const Sprite* holder = next->parent();
    return next->stage() == &game.nativeStage() && holder && holder->parent() == &overlay &&
           overlay.getChildIndex(refTo(const_cast<Sprite*>(holder))) > overlay.getChildIndex(eunuch);
  };
  EXPECT_TRUE(drawnAbove());
  // Without an overlap the order checked above would make no difference to the child.
  EXPECT_TRUE(next->getBounds(nullptr).intersection(eunuch->getBounds(nullptr)).width > 0) << "it is covered";

  game.files().setLatency("assets/module1/scene12", 2);
  game.tap("module1/next");
  ASSERT_TRUE(game.advanceUntil([&] { return scene.lock()->disposed(); }, 2));
  EXPECT_TRUE(drawnAbove()) << "with its halo, while the dressing room loads";
  ASSERT_TRUE(game.advanceUntil([&] { return game.find("module1/scene12") != nullptr; }, 3));
  EXPECT_FALSE(next->parent());
  EXPECT_EQ(MC::instance().mcLayer->numChildren(), 0) << "nothing of the module stays on the overlay";
}

// A missing or damaged picture of a button leaves the child no way on: it is drawn plainly and takes taps.
TEST(StoryModules, ANextButtonWithoutItsPictureIsDrawnPlainlyAndLeadsOn) {
  const struct {
    const char* damage;
    std::function<void(const std::filesystem::path&)> apply;
  } cases[] = {
      {"missing", [](const std::filesystem::path& file) { std::filesystem::remove(file); }},
      {"truncated",
       [](const std::filesystem::path& file) {
         // The file is still there but its data stops halfway, so finding the file is not enough
         // to have a picture.
         std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    // The damage is done to a copy of the pack, which leaves the shared one whole for other tests.
    const engine::testing::TempFolder folder;
    const auto pack = folder.path() / "app";
    std::filesystem::copy(engine::testing::standInPack(), pack, std::filesystem::copy_options::recursive);
    c.apply(pack / "assets/common/nextButton.png");
    Game game(Json::object_t{{"lastScene", "14"}}, {.assets = pack});
    game.failOnMissingPictures({"nextButton"});
    game.start();
    game.finishScene();
    const auto next = game.find<ElasticButton>("module1/next");
    ASSERT_TRUE(next) << "no Next button";
    const auto label = game.find<TextField>("module1/next/plain/label");
    ASSERT_TRUE(label) << "not drawn plainly";
    EXPECT_EQ(label->text(), "下一步");
    const auto look = game.find("module1/next/plain");
    EXPECT_EQ(look->width(), 132);
    EXPECT_EQ(look->height(), 66);
    // Half the width of 132, so the button is centred on its position: unscaled, it spans x from
    // 858 to 990.
    EXPECT_EQ(next->pivotX(), 66);
    EXPECT_EQ(next->position(), (Point{924, 668}));
    game.next();
    EXPECT_EQ(game.place(), "map 0>1");
  }
}

TEST(StoryModules, LeavingTheRisingModuleTakesTheAttendantAway) {
  // Leaves once while the rear hall is still the running scene, and once after it is disposed and
  // the dressing room is on its way.
  for (const bool loading : {false, true}) {
    SCOPED_TRACE(loading);
    Game game(Json::object_t{{"lastScene", "11"}, {"birdCatched0", true}});
    game.start();
    const std::weak_ptr<Scene11> scene = rearHall();
    playScene11(game);
    const auto eunuch = scene.lock()->eunuch();
    if (loading) {
      game.files().setLatency("assets/module1/scene12", 5);
      game.advanceSeconds(1);
      game.tap("module1/next");
      ASSERT_TRUE(game.advanceUntil([&] { return scene.lock()->disposed(); }, 2));
    }
    MC::instance().gotoModule(1);
    game.advanceFrames(2);
    EXPECT_FALSE(eunuch->parent());
    EXPECT_TRUE(scene.expired());
    // Longer than the five second delay, so a load still pending for the module that was left
    // would have ended by now.
    game.advanceSeconds(6);
    EXPECT_EQ(game.place(), "module6 -1") << "nothing calls back into the module that went";
  }
}

// What of the engine's holdings the rising module could leave behind: display objects, stores, timers and
// textures by class, tweens and delayed calls.
std::map<std::string, std::int64_t> held() {
  // Two of these maps are equal only if they have the same keys as well as the same counts, so a
  // class that newly appears shows up as a difference too.
  std::map<std::string, std::int64_t> now;
  const auto display = displayClasses();
  for (const auto& [cls, count] : liveObjects()) {
    if (display.contains(cls) || cls.find("AssetStore") != std::string::npos ||
        cls.find("Timer") != std::string::npos || cls.find("Texture") != std::string::npos)
      now[cls] = count;
  }
  const auto counts = Tweener::current().counts();
  // The parentheses keep these two keys apart from class names.
  now["(tweens)"] = counts.tweens;
  now["(delayed calls)"] = counts.delayedCalls;
  return now;
}

TEST(StoryModules, LeavingTheRisingModuleAtAnyMomentOfTheRearHallLeavesNothingBehind) {
  // Window 3 is the bedroom and on screen once the drift has ended.
  Game game(Json::object_t{{"lastScene", "52"}, {"birdCatched0", true}, {"isFirstAchieve", true}}, {.seed = 3});
  game.start();
  game.files().setLatency("assets/module1/scene12", 2);
  MC& mc = MC::instance();
  // The baseline is taken with no module open, after a second for the departing one to settle,
  // which is the state each stay below returns to.
  mc.clearCrtModule();
  game.advanceSeconds(1);
  const auto baseline = held();
  bool reached = false;
  // Each stay lasts 1.5 seconds longer than the one before: 0.5, 2, 3.5 and so on, up to 59. The
  // loop ends after the first stay that gets as far as the dressing room.
  for (double leaveAt = 0.5; !reached && leaveAt < 60; leaveAt += 1.5) {
    // Lowered before each entry, so that a stay does not depend on what the one before it saved.
    SOService::instance().setSO("1_achieve", false);
    mc.gotoModule(0, 0);
    const std::weak_ptr<DurvanModule> module = mc.currentModule;
    std::weak_ptr<Scene11> scene;
    std::weak_ptr<classic::TimelineClip> eunuch;
    const double t0 = game.seconds();
    bool tapped = false, nexted = false;
    while (game.seconds() - t0 < leaveAt) {
      // The strong reference lives for one pass of the loop only; what outlasts it is weak, or the
      // expiry checks below would fail because of the test itself.
      if (const auto hall = rearHall()) {
        scene = hall;
        if (hall->eunuch()) eunuch = hall->eunuch();
        if (hall->touchReady() && !tapped) {
          tapped = true;
          tapWindow(game, *hall, 3);
        }
      }
      // Next is tapped once per stay, and only when the rear hall has been seen in this stay and
      // is still alive.
      if (!nexted && game.find("module1/next") && scene.lock()) {
        nexted = true;
        game.tap("module1/next");
      }
      reached = reached || game.find("module1/scene12");
      game.advanceFrames(1);
    }
    // A reference into the module, so it is read before the module is cleared and not afterwards.
    // With no current scene the weak store stays empty, and an empty weak pointer counts as
    // expired; the same holds for an attendant who had not yet come when the stay ended.
    const auto& current = mc.currentModule->crtScene;
    const std::weak_ptr<AssetStore> store = current ? SceneStore::ref(*current) : nullptr;
    mc.clearCrtModule();
    game.advanceSeconds(0.6);  // the loading clip slides away
    const std::string when = "left after " + std::to_string(leaveAt) + " s";
    EXPECT_TRUE(module.expired() && scene.expired() && eunuch.expired() && store.expired()) << when;
    EXPECT_EQ(mc.mcLayer->numChildren(), 0) << when;
    // What the dressing room leaves is its own affair.
    if (!reached) {
      EXPECT_EQ(held(), baseline) << when;
    }
    // Later stays start from whatever this one left behind, so their failures would say little.
    if (::testing::Test::HasFailure()) break;
  }
  // Guards against a loop that runs out of time before the dressing room and so never covers the
  // later moments of the rear hall.
  EXPECT_TRUE(reached) << "the last stay ends in the dressing room";
}

}  // namespace
}  // namespace app
