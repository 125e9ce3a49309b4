/*
 * Checks how the game comes up: how it fits a screen, where a stored code resumes, what is loaded
 * and shown meanwhile, and what the back key, the background and a damaged install do. Most tests
 * build a Game with a chosen save or screen size, let start() run to the first playable place, and
 * look at the result. Latencies given to the file system hold a load open, so that the view shown
 * during it can be examined. The last test uses no Game: it runs the real program entry headless
 * on a damaged copy of the pack and reads the log.
 */
#include <cstdlib>

#include "app/controllers/SoundManager.h"
#include "app/models/PosVO.h"
#include "app/sound/SoundAssets.h"
#include "engine/anim/Tweener.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/FrameLoop.h"
#include "engine/runtime/Program.h"
#include "tests/app/Game.h"

namespace app {
namespace {

// What a screen size must lead to: the scale of the 1024 by 768 design space, and the pixel at
// which its upper left corner lands.
struct Fit {
  Size screen;
  double scale, x, y;
};

// The scale is the smaller of width / 1024 and height / 768, and the rest is shared equally by
// both sides. For 1920 by 1080 that is 1080 / 768 = 1.40625; the picture is then 1440 wide, which
// leaves 240 at the left and at the right. For 768 by 1024 it is 0.75, a picture 576 high and 224
// above and below.
constexpr Fit fits[] = {{{2048, 1536}, 2, 0, 0},
                        {{1280, 800}, 800.0 / 768, 320.0 / 3, 0},
                        {{1920, 1080}, 1.40625, 240, 0},
                        {{1200, 1000}, 1.171875, 0, 50},
                        {{768, 1024}, 0.75, 0, 224}};

// Both trees must put the design space on the same pixels.
void expectFitted(Game& game, const Fit& fit) {
  SCOPED_TRACE(fit.screen.width);
  const Rect design{0, 0, 1024, 768}, onScreen{fit.x, fit.y, 1024 * fit.scale, 768 * fit.scale};
  // The root carries scale and offset in its own transform. The tree of main is drawn inside a
  // viewport that already holds the offset, so main itself has to carry the scale alone, starting
  // at 0, 0.
  EXPECT_THAT(game.root->transform().apply(design), NearRect(onScreen));
  EXPECT_THAT(game.stage().viewport(), NearRect(onScreen));
  EXPECT_THAT(MC::instance().main->transform().apply(design),
              NearRect(Rect{0, 0, onScreen.width, onScreen.height}));
  // The two fills stand at the left and right edges: on 1920 by 1080 they cover 0 to 240 and 1680
  // to 1920. Where the free space lies above and below, fit.x is 0 and both are expected with no
  // width.
  if (const auto fills = game.find<Sprite>("fillBG")) {
    const double width = fit.screen.width, height = fit.screen.height;
    EXPECT_THAT(fills->getChildAt(0)->bounds(), NearRect(Rect{0, 0, fit.x, height}));
    EXPECT_THAT(fills->getChildAt(1)->bounds(), NearRect(Rect{width - fit.x, 0, fit.x, height}));
  }
}

TEST(StartUp, ANewPlayerReachesTheFirstModuleOnEveryScreen) {
  for (const Fit& fit : fits) {
    Game game({}, {.size = fit.screen});
    game.start();
    expectFitted(game, fit);
    // Of the sizes in the table only 2048 by 1536 has the shape of the design space; the others
    // need fills and a clip that keeps the picture inside its rectangle.
    const bool letterboxed = fit.x != 0 || fit.y != 0;
    EXPECT_EQ(game.find("fillBG") != nullptr, letterboxed);
    EXPECT_EQ(game.root->clipRect().has_value(), letterboxed);

    EXPECT_EQ(game.place(), "guide");
    // The flag is static and was lowered in the pass before, so each new player's start has to
    // raise it again.
    EXPECT_TRUE(MC::needGuide);
    game.playGuide();
    EXPECT_FALSE(MC::needGuide);
    game.playMap();
    EXPECT_EQ(game.place(), "module1 -1");
  }
}

// A window never turns: whatever its shape, the whole design space shows, centred, and a tap lands where it
// looks.
TEST(StartUp, EveryWindowShapeShowsTheWholeGameAndTakesTapsWhereTheyLand) {
  const Size windows[] = {{1024, 768}, {768, 1024}, {1920, 1080}, {1080, 1920}, {1280, 800}, {800, 1280},
                          {1200, 1000}, {600, 1400}, {2560, 1080}, {1366, 768}, {641, 479}};
  for (const Size window : windows) {
    SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
    Game game(Json::object_t{{"lastScene", "61"}}, {.size = window});
    game.start();
    ASSERT_EQ(game.place(), "module6 0");
    const double w = window.width, h = window.height, scale = std::min(w / 1024, h / 768);
    // Works out the pixel from the window's size alone, without asking the game, so that a fault
    // in the game's own fitting cannot hide. On 1920 by 1080 the point 512, 384 gives 240 + 720 =
    // 960 and 540, the middle of the window.
    const auto expectedPixel = [&](Point design) {
      return Point{(w - 1024 * scale) / 2 + design.x * scale, (h - 768 * scale) / 2 + design.y * scale};
    };
    const auto main = MC::instance().main;
    // Global points in the tree of main count from the corner of the viewport, so the viewport's
    // origin is added to reach window pixels.
    const auto onWindow = [&](Point design) {
      return main->localToGlobal(design) + Point{game.stage().viewport().x, game.stage().viewport().y};
    };
    // Corners land exactly on the window's edge along at least one axis, where rounding may carry
    // them a hair outside; hence the tolerance.
    const auto inside = [&](Point p) { return p.x > -1e-6 && p.y > -1e-6 && p.x < w + 1e-6 && p.y < h + 1e-6; };
    for (const Point corner : {Point{0, 0}, Point{1024, 0}, Point{0, 768}, Point{1024, 768}}) {
      EXPECT_TRUE(inside(onWindow(corner))) << corner.x << ", " << corner.y;
      EXPECT_TRUE(inside(game.root->localToGlobal(corner))) << corner.x << ", " << corner.y;
    }
    EXPECT_THAT(onWindow({512, 384}), NearPoint(Point{w / 2, h / 2}));
    // Real content is checked besides the bare design corners: the box around the king, measured
    // in main's space, must lie inside the window as a whole.
    const Rect king = game.find("scene61/king")->getBounds(main.get());
    for (const Point corner : {Point{king.x, king.y}, Point{king.right(), king.bottom()}})
      EXPECT_TRUE(inside(onWindow(corner)));

    // Collects the end of each touch in design units, so one tap gives one entry. The four taps
    // below are made at window pixels and must come back as the design points they were worked out
    // from.
    std::vector<Point> heard;
    main->addEventListener(TouchEvent::TOUCH, {main.get(), [&](TouchEvent& event) {
                                                 if (const Touch* touch = event.getTouch(main.get(), TouchPhase::Ended))
                                                   heard.push_back(touch->getLocation(*main));
                                               }});
    game.setTouchSpace(nullptr);  // window pixels from here on
    for (const Point design : {Point{1, 1}, Point{1023, 767}, Point{512, 384}, Point{100, 700}}) {
      const Point pixel = expectedPixel(design);
      game.tap(pixel.x, pixel.y);
    }
    // Must stop the test on a wrong count, since the lines below read the entries by index.
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_THAT(heard[0], NearPoint(Point{1, 1}));
    EXPECT_THAT(heard[1], NearPoint(Point{1023, 767}));
    EXPECT_THAT(heard[2], NearPoint(Point{512, 384}));
    EXPECT_THAT(heard[3], NearPoint(Point{100, 700}));

    // The three paintings on screen open their games, whose close buttons end the scene, and the Next button
    // that comes then leads on.
    const auto scene = galleryScene();
    // Taps on the paintings count only once the scene is ready, and the lion may still be speaking
    // then, so both are waited for.
    ASSERT_TRUE(game.advanceUntil([&] { return scene->ready(); }, 30));
    game.waitForLion();
    // The x of each point also tells which game must open: 512 the jigsaw, 60 picgame1 and 960
    // picgame3. The outer two lie close to the edges of the design space, where a wrong fit would
    // show first.
    for (const Point painting : {Point{512, 200}, Point{60, 200}, Point{960, 200}}) {
      const Point pixel = expectedPixel(painting);
      game.tap(pixel.x, pixel.y);
      const auto opened = game.find<DurvanGame>("scene61/" + std::string(painting.x == 512 ? "jigsawgame"
                                                                         : painting.x == 60 ? "picgame1"
                                                                                            : "picgame3"));
      ASSERT_TRUE(opened) << painting.x;
      game.advanceSeconds(0.6);
      // The button's centre is taken in design units from where it stands after 0.6 seconds, and
      // turned into a pixel like the painting itself.
      const Point close = expectedPixel(opened->closeBtn->getBounds(main.get()).center());
      game.tap(close.x, close.y);
      // Both have to hold before the next painting is tapped: the closed game has left the tree,
      // and the scene takes touches again.
      ASSERT_TRUE(game.advanceUntil([&] { return scene->touchable() && !opened->parent(); }, 4)) << painting.x;
    }
    const auto shown = game.find("module6/next");
    ASSERT_TRUE(shown);
    const Point nextPixel = expectedPixel(shown->getBounds(main.get()).center());
    game.tap(nextPixel.x, nextPixel.y);
    EXPECT_TRUE(game.advanceUntil([&] { return game.place() == "module6 1"; }, 3));
  }
}

TEST(StartUp, EveryResizeRefits) {
  Game game;
  // A size that is not in the table, given before the start has gone further. What is built
  // afterwards has to follow the later sizes all the same.
  game.resize({800, 500});  // during the logo
  game.start();
  // Goes from bars at the sides to none, to bars above and below, to none again, then to the sides
  // and twice above and below, so a leftover from one kind of fit would show in the next.
  for (const int index : {1, 0, 4, 0, 2, 3, 4}) {
    game.resize(fits[index].screen);
    expectFitted(game, fits[index]);
  }
}

TEST(StartUp, TheResumeCodeDecidesWherePlayGoesOn) {
  const struct {
    // Kept as Json because one row stores the number 21: a code that is not a string counts as
    // none, and the player is led to the guide.
    Json code;
    const char* place;
    // Set for a player who has seen the ending. With it "22" leads to the menu instead of to its
    // scene.
    bool finished = false;
  } cases[] = {{"61", "module6 0"},    {"34", "module3 0"},   {"31", "module3 1"}, {"44", "module4 3"},
               {"21map", "map 1>2"},   {"11map", "map -1>0"}, {"end", "menu"},     {"22", "menu", true},
               {"x1", "map -1>0"},     {"2", "map -1>0"},     {"71", "map -1>0"},  {"63", "map -1>0"},
               {"15map", "map -1>0"}, {"", "guide", true},   {21, "guide"}};
  for (const auto& c : cases) {
    // A fresh game for every row, as the code is read only on the way in. Codes that name no
    // scene, such as "63" or "15map", must end at the first map and not fail.
    Game game({{"lastScene", c.code}, {"finished", c.finished}});
    game.start();
    EXPECT_EQ(game.place(), c.place) << c.code;
  }
}

// The store a scene was built with.
struct SceneStore : DurvanScene {
  // The using line below makes the member nameable here. The pointer it yields still belongs to
  // DurvanScene, so it can be applied to any scene, with no cast to SceneStore, which the scene is
  // not.
  static const AssetStore& of(const DurvanScene& scene) { return *(scene.*&SceneStore::assetManager); }
  using DurvanScene::assetManager;
};

// The resume codes of the last three modules open their scene at once, with no Next button, over the loading
// page, whose picture the court's second half leaves out. A scene's load brings its bird's pictures only
// while the bird is not caught, and the opera stage's the kitchen's rising clip as well. A module's sounds
// are registered while it runs.
TEST(StartUp, EachResumeCodeOfTheLastThreeModulesOpensItsSceneWithWhatItLoads) {
  const struct {
    const char* code;
    const char* place;
    // Whether the loading page shows the module's picture on top of its paper.
    bool picture;
    // The number of the scene's bird, or -1 for a scene without one.
    int bird;
    bool caught = false;
  } cases[] = {
      {"34", "module3 0", true, -1},  {"31", "module3 1", true, 6},        {"32", "module3 2", true, 7},
      {"33", "module3 3", true, 8},   {"41", "module4 0", true, 9},        {"42", "module4 1", true, 10},
      {"43", "module4 2", false, -1}, {"44", "module4 3", false, -1},      {"51", "module5 0", true, 11},
      {"52", "module5 1", true, 12},  {"52", "module5 1", true, 12, true}, {"41", "module4 0", true, 9, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + (c.caught ? " caught" : ""));
    Json::object_t save{{"lastScene", c.code}};
    // Stored as true or false for a scene that has a bird; a scene without one gets no such key.
    if (c.bird >= 0) save.emplace("birdCatched" + std::to_string(c.bird), c.caught);
    Game game(save);
    game.start();
    ASSERT_EQ(game.place(), c.place);
    const auto module = MC::instance().currentModule;
    ASSERT_TRUE(module->crtScene);
    EXPECT_EQ(module->crtScene->name(), std::string("scene") + c.code);
    EXPECT_FALSE(game.find(module->name() + "/next"));
    // The loading page is the lowest child and must let touches pass, since it stays beneath the
    // scene.
    const auto page = std::dynamic_pointer_cast<Sprite>(module->getChildAt(0));
    ASSERT_TRUE(page && !page->touchable()) << "no loading page beneath";
    EXPECT_EQ(page->numChildren(), c.picture ? 2 : 1) << "the paper, and the module's picture";

    const AssetStore& store = SceneStore::of(*module->crtScene);
    // The kitchen's own folder holds it.
    EXPECT_EQ(store.hasTexture("kingDrag_000"), std::string(c.code) == "52" || std::string(c.code) == "31");
    // Goes through all the numbers the table uses and those below, so a picture of some other
    // scene's bird would be found too. With bird at -1 none of them matches, and none may be in
    // the store.
    for (int bird = 0; bird <= 12; ++bird) {
      const bool brought = bird == c.bird && !c.caught;
      EXPECT_EQ(store.hasTexture("bird_collection_" + std::to_string(bird)), brought) << bird;
      // Asked only of scenes with a bird: this picture comes and stays away together with the
      // bird's own.
      if (bird == c.bird) {
        EXPECT_EQ(store.hasTexture("background_2"), brought);
      }
    }

    const std::string list = module->moduleName();
    for (const std::string& id : SoundAssets::lists().at(list)) {
      EXPECT_TRUE(SoundManager::instance().isRegistered(id)) << id;
    }
    // Position 0 is module1, so its sounds are in use from here on; the two frames let the old
    // module go.
    MC::instance().gotoModule(0);
    game.advanceFrames(2);
    const auto& kept = SoundAssets::lists();
    for (const std::string& id : kept.at(list)) {
      const auto in = [&](const char* other) {
        return std::ranges::find(kept.at(other), id) != kept.at(other).end();
      };
      // A sound may stand in more than one list. One that the start list or the running module1
      // also names has to stay registered; the others must go with the module.
      const bool shared = in("initArr") || in("module1");
      EXPECT_EQ(SoundManager::instance().isRegistered(id), shared) << id << " once the module has gone";
    }
  }
}

// What the player sees while the court's first scene loads: the module's picture on the paper before the
// memorial, the paper alone from the walk to the garden on (the table above has the other two starts, whose
// folders are still empty and load at once). Set LOADING_SCREENSHOTS to a folder to keep the pictures.
TEST(StartUp, TheCourtsLoadingPageShowsItsPictureOnlyForItsFirstHalf) {
  Game game(Json::object_t{{"lastScene", "61"}});
  game.start();
  // Set only after the start, which is therefore not slowed. With 2 seconds to load, the look
  // after 1 second falls in the middle of it.
  game.files().setLatency("assets/module4", 2);
  for (const int start : {0, 2}) {
    SCOPED_TRACE(start);
    MC::instance().gotoModule(4, start);
    game.advanceSeconds(1);
    const auto module = MC::instance().currentModule;
    // If the scene were there already, the count below would say nothing about the loading page,
    // so the test stops.
    ASSERT_FALSE(module->crtScene) << "still loading";
    // Starting at scene 0 gives paper and picture, two children; starting at 2 gives the paper
    // alone.
    EXPECT_EQ(std::dynamic_pointer_cast<Sprite>(module->getChildAt(0))->numChildren(), start < 2 ? 2 : 1);
    if (const char* folder = std::getenv("LOADING_SCREENSHOTS"))
      game.screenshot(std::filesystem::path(folder) / ("module4-loading-" + std::to_string(start) + ".png"));
  }
}

TEST(StartUp, ATripLoadsBehindPaperAndANewPlayerBehindADimCoverWithoutTouches) {
  for (const bool trip : {true, false}) {
    Game game(Json::object_t{{"lastScene", trip ? "21map" : ""}});
    // Long enough for the map to be still loading when start() returns, so that what stands in for
    // it can be seen.
    game.files().setLatency("assets/global/map", 5);
    game.start();
    EXPECT_TRUE(game.find(trip ? "Main/paper" : "Main/cover"));
    // A player on a trip may touch during the load, a new one may not.
    EXPECT_EQ(MC::instance().main->touchable(), trip);
  }
}

TEST(StartUp, TheTitleStaysItsTimeAndUntilTheSharedFolderHasLoaded) {
  // The title stays for the longer of 4.8 seconds and the load: 2 gives 4.8, and 7 gives 7, so it
  // leaves at 3.2 + 7 = 10.2. In the middle row both end at the same moment.
  for (const auto& [load, stay] : {std::pair{2.0, 4.8}, {4.8, 4.8}, {7.0, 7.0}}) {
    Game game(Json::object_t{{"lastScene", "61"}, {"SFXVOL", 0.0}, {"BGMVOL", 0.12}});
    game.files().setLatency("assets/common", load);
    ASSERT_TRUE(game.advanceUntil([&] { return game.place() == "title"; }));
    EXPECT_DOUBLE_EQ(game.seconds(), 3.2);
    ASSERT_TRUE(game.advanceUntil([&] { return !game.sounds().played().empty(); }));
    // The first sound comes one second into the title, even when the shared folder is still
    // loading.
    EXPECT_DOUBLE_EQ(game.seconds(), 4.2);
    ASSERT_TRUE(game.advanceUntil([&] { return game.place() != "title"; }));
    EXPECT_DOUBLE_EQ(game.seconds(), 3.2 + stay);

    // The end of the title's time and the end of the load could each start play. Five more seconds
    // with the same module show that only one start took place.
    const auto module = MC::instance().currentModule;
    game.advanceSeconds(5);
    EXPECT_EQ(MC::instance().currentModule, module) << "play must start once";
    std::vector<std::pair<std::string, double>> heard;
    for (const auto& sound : game.sounds().played()) {
      // The gallery's lion may have come in by now.
      if (sound.name != "lionshow") heard.emplace_back(sound.name, sound.volume);
    }
    // The first sound is heard at full volume although SFXVOL is 0, while the music follows the
    // stored BGMVOL. The order is checked as well.
    EXPECT_THAT(heard, ElementsAre(std::pair{"dang", 1.0}, std::pair{"main", 0.12}));
  }
}

TEST(StartUp, OnlyADebuggingRuntimeWipesTheStores) {
  const TempFolder saves;
  // One player in the first of three slots, the other two free, and a store for each of the first
  // two.
  saves.write("userInfo.store", R"({"users": [{"username": "小美"}, null, null]})");
  saves.write("userdata0.store", R"({"lastScene": "52", "firstCard": true})");
  saves.write("userdata1.store", R"({"lastScene": "22"})");
  // Both passes share one folder, and the debugging one wipes it. It has to come second, or the
  // other would find nothing left to resume.
  for (const bool debug : {false, true}) {
    Game game({}, {.dataDir = saves.path(), .debugRuntime = debug});
    game.start();
    EXPECT_EQ(game.place(), debug ? "module1 0" : "module5 1");
    EXPECT_EQ(game.saved("userInfo", "users").is_null(), debug);
    EXPECT_EQ(game.saved("userdata0", "firstCard").is_null(), debug);
    // The wipe reaches the list of users and the first player's store; the second player's store
    // survives both passes.
    EXPECT_EQ(game.saved("userdata1", "lastScene"), "22");
    EXPECT_EQ(game.find("stats") != nullptr, debug);
  }
}

TEST(BackKey, ASecondPressExitsOnlyWhileTheNoticeIsUp) {
  // An odd width, so that the centring does not come out even: (1281 - 250) / 2 = 515.5 and the
  // notice is expected at 515. Its height gives (800 - 80) / 2 = 360.
  Game game({}, {.size = {1281, 800}});
  // In the second round the key is pressed when the first notice is already gone, 2.5 seconds
  // after the first press. That must bring a new notice and not count as the second press.
  for (int i = 0; i < 2; ++i) {
    game.pressKey(Key::Back);
    game.advanceSeconds(1.9);
    const auto notice = game.find("backNotice");
    ASSERT_TRUE(notice);
    EXPECT_THAT(notice->getBounds(nullptr), NearRect(Rect{515, 360, 250, 80}));
    // Still fully opaque after 1.9 seconds; the fading and the removal both fall within the next
    // 0.6.
    EXPECT_EQ(notice->alpha(), 1);
    game.advanceSeconds(0.6);
    EXPECT_FALSE(game.find("backNotice"));
  }
  game.pressKey(Key::Back);
  // Short of the notice's end, so the next press meets it and exits at once.
  game.advanceSeconds(1.5);
  EXPECT_FALSE(game.exited());
  game.pressKey(Key::Back);
  EXPECT_TRUE(game.exited());
}

TEST(BackKey, TheNoticeRunsOutEvenAcrossAModuleChange) {
  Game game(Json::object_t{{"lastScene", "21map"}});
  game.start();
  game.pressKey(Key::Back);
  // A jump to a module drops pending delayed calls. A notice that relied on one to go away would
  // stay up for good, and the next press would exit.
  MC::instance().gotoModule(2);
  game.advanceSeconds(2.5);
  EXPECT_FALSE(game.find("backNotice"));
  game.pressKey(Key::Back);
  EXPECT_FALSE(game.exited());
}

TEST(Background, StopsTheMusicAndPausesTweensUntilTheAppIsBack) {
  Game game(Json::object_t{{"lastScene", "21map"}});
  game.start();
  int calls = 0;
  delayedCall(1, counting(calls));
  game.deactivate();
  // Five seconds are far more than the call's one second; nothing may fire or sound during them.
  game.advanceSeconds(5);
  EXPECT_THAT(game.sounds().sounding(), IsEmpty());
  EXPECT_EQ(calls, 0);
  game.activate();
  // The call still needs its full second after the return, as none of the time in the background
  // counts. The map's music is back by then.
  game.advanceSeconds(1);
  EXPECT_THAT(game.sounds().sounding(), ElementsAre("mapbgm"));
  EXPECT_EQ(calls, 1);
}

TEST(ClickHint, ComesOnlyUntilItHasBeenTakenAway) {
  Game game;
  game.root->addClickHint();
  // Adding it while it is shown is allowed, and a single removal must be enough afterwards.
  game.root->addClickHint();
  EXPECT_EQ(game.find("clickHint")->position(), (Point{218, 678}));
  game.root->removeClickHint();
  // The removal is remembered, so this has no effect; it takes a new player's start to allow the
  // hint again.
  game.root->addClickHint();
  EXPECT_FALSE(game.find("clickHint"));
  game.start();  // a new player is shown it again
  game.root->addClickHint();
  EXPECT_TRUE(game.find("clickHint"));
}

// Looks at the object itself and then, depth first, at everything below it, stopping at the first
// match. Objects that are not sprites have no children to search.
bool holds(const DisplayObject& object, std::string_view name) {
  if (object.name() == name) return true;
  const auto* sprite = dynamic_cast<const Sprite*>(&object);
  return sprite && std::ranges::any_of(sprite->children(), [&](const auto& child) { return holds(*child, name); });
}

// The game as it is started, on a copy of the pack with three files damaged.
TEST(Install, ADamagedFileIsLoggedByNameOnceTheLogoShows) {
  const TempFolder folder;
  const auto pack = folder.path() / "app";
  // A copy, because the damage below must not reach the pack the other tests use.
  std::filesystem::copy(engine::testing::standInPack(), pack, std::filesystem::copy_options::recursive);
  std::filesystem::remove(pack / "assets/common/nextButton.png");
  std::filesystem::resize_file(pack / "resources/pictures/logoBG.jpg", 100);
  // Changes one character and keeps the length, so neither a missing file nor a wrong size gives
  // it away; only its content does. Written back under the same folder, it replaces the copied
  // file.
  std::string table = readFile(pack / "json/map.json").value();
  table[table.find('"')] = '\'';
  folder.write("app/json/map.json", table);

  const LogCapture log;
  std::string loggedByFirstFrame;
  bool logoInFirstFrame = false;
  // Must outlive argv and keep its size from here on, since argv points into these strings. The
  // 100000 frames are only an upper limit, for the case that the awaited message never comes.
  std::vector<std::string> arguments{"tolvanar", "--headless",   "--frames", "100000", "--assets",
                                     pack.string(), "--data-dir", (folder.path() / "saves").string()};
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  const auto start = [&] {
    Tolvanar::launch();
    FrameLoop::current().on(Phase::Render).add(unowned([&] {
      // The log and the picture are taken at the same moment, to compare what the player sees with
      // what has been reported by then.
      if (FrameLoop::current().frameCount() == 1) {
        loggedByFirstFrame = log.text();
        logoInFirstFrame = holds(Runtime::current().nativeStage(), "logo");
      }
      if (log.text().find("the install is damaged") != std::string::npos) Application::current().exit();
      // Leaves real time between the frames, as nothing else here is sure to slow a headless run:
      // over the whole limit it comes to at least 100 seconds for the check to finish.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }));
  };
  EXPECT_EQ(engine::runProgram(static_cast<int>(argv.size()), argv.data(), "Tolvanar", Tolvanar::firstPictures(),
                               start),
            0);

  EXPECT_TRUE(logoInFirstFrame);
  // The logo is up before any file is reported, so the check of the install does not hold up the
  // first picture.
  EXPECT_THAT(loggedByFirstFrame, Not(HasSubstr("installed file")));
  // One message for each kind of damage, the truncated one with the 100 bytes left above, and the
  // count of three in the summary.
  for (const char* damaged : {"assets/common/nextButton.png is missing",
                              "resources/pictures/logoBG.jpg is truncated: 100 of",
                              "json/map.json has changed since it was installed", "3 of "}) {
    EXPECT_THAT(log.text(), HasSubstr(damaged));
  }
}

}  // namespace
}  // namespace app
