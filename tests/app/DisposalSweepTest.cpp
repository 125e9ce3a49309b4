// Leaving a scene or game for another module at any moment of its first 30 s leaves nothing of it running:
// no store key, analytics event, sound or "sceneover" comes from it afterwards, and the engine's holdings go
// back to what they are with the module it went to. DISPOSAL_SWEEP_POINTS sets the moments per scene and game
// (8 when unset; 40 for the full sweep).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/assets/ImgAssets.h"
#include "app/models/SOService.h"
#include "app/views/components/base/DurvanScene.h"
#include "app/views/global/TailBar.h"
#include "engine/assets/Texture.h"
#include "app/views/global/books/handbook/Handbook.h"
#include "tests/app/Archery.h"
#include "tests/app/Books.h"
#include "tests/app/Dishes.h"
#include "tests/app/FreeStage.h"
#include "tests/app/Gallery.h"
#include "tests/app/Game.h"
#include "tests/app/GameCentre.h"
#include "tests/app/Held.h"
#include "tests/app/MenuGame.h"
#include "tests/app/Opera.h"
#include "tests/app/PlayerEditor.h"
#include "tests/app/RecordingBoard.h"
#include "tests/app/Study.h"

namespace app::test {
namespace {

int sweepPoints() {
  const char* points = std::getenv("DISPOSAL_SWEEP_POINTS");
  return points ? std::max(1, std::atoi(points)) : 8;
}

// Where every module change goes: a module's loading page, which waits for its Next and writes no resume
// code. The breakfast's first scene has no bird, so what the page loads does not hang on the birds caught.
constexpr int quietModule = 3;
// A returning player's, left at once for the quiet page.
constexpr const char* startCode = "43";
constexpr double window = 30, afterwards = 60;

// Thrown out of a play at the module change, so that the play goes no further.
struct Switched {};

// What the app has shown the world: the store files, and how many sounds and analytics calls so far.
struct Outside {
  std::map<std::string, Json> stores;
  std::size_t sounds = 0, analytics = 0;
};

// One scene or game: how to reach it from the quiet module (not timed) and how to play it (timed).
struct Subject {
  std::string name;
  std::function<void(Game&)> open;
  std::function<void(Game&)> play;
};

void PrintTo(const Subject& subject, std::ostream* out) { *out << subject.name; }

// The scene the module on screen shows, or none.
Ref<DurvanScene> shownScene() {
  const auto module = MC::instance().currentModule;
  return module ? module->crtScene : nullptr;
}

std::string sceneName(int module, int index) {
  return "scene" + std::to_string(MC::modules[static_cast<std::size_t>(module)].digit) +
         std::to_string(index + 1);
}

// Opens a module at a scene and waits until that scene is built.
void openScene(Game& game, int module, int index) {
  MC::instance().gotoModule(module, index);
  const std::string name = sceneName(module, index);
  ASSERT_TRUE(game.advanceUntil([&] { return shownScene() && shownScene()->name() == name; }, 10))
      << "no " << name;
}

// A scene from the module's change on, played as a player would.
Subject scene(int module, int index) {
  return {sceneName(module, index), [module, index](Game&) { MC::instance().gotoModule(module, index); },
          [module, index](Game& game) {
            const std::string name = sceneName(module, index);
            ASSERT_TRUE(game.advanceUntil([&] { return shownScene() && shownScene()->name() == name; }, 10))
                << "no " << name;
            game.finishScene();
          }};
}

// The archery module's scenes and the opera's hall host games once their lion has said its task, with their
// bird caught before, so that neither crosses the game.
void readyScene(Game& game, int bird) {
  SOService::instance().setSO(SOKey::birdCatched(bird), true);
  const auto scene = shownScene();
  const auto ready = [&] {
    if (const auto gallery = std::dynamic_pointer_cast<Scene61>(scene)) return gallery->ready();
    const auto ground = std::dynamic_pointer_cast<Scene62>(scene);
    return !ground || ground->ready();
  };
  ASSERT_TRUE(game.advanceUntil(ready, 30)) << "the scene never gets ready";
}

// A container named "host" inside the scene on screen, where the test hosts find it, so that the games they
// host leave with the module; once the scene's opening line is over.
void hostInScene(Game& game) {
  game.waitForLion();
  const auto host = shownScene()->addChild(make<Container>());
  host->setName("host");
}

// The memorials afresh. The board keeps each memorial's page for the run once it has shown it, so all four
// are prepared first: whichever two the stack draws, no later moment prepares one that the first did not.
void openMemorials(Game& game) {
  for (int memorial = 0; memorial < 4; ++memorial) ImgAssets::get(ImgAssets::getBgRef(memorial));
  openScene(game, 4, 1);
}

std::vector<Subject> subjects() {
  std::vector<Subject> all{scene(0, 0), scene(0, 1), scene(0, 2), scene(0, 3),
                           scene(1, 0), scene(1, 1), scene(2, 0), scene(2, 1)};
  // The breakfast's opening walk, the kitchen, the dining hall and the breakfast table (whose play goes through a
  // dish game), by their scene digits.
  for (const int index : {3, 0, 1, 2}) all.push_back(scene(3, index));
  // The morning court, the memorials (their play keeps each board up a while), the walk to the garden and the
  // garden.
  for (const int index : {0, 1, 2, 3}) {
    if (index != 1) {
      all.push_back(scene(4, index));
      continue;
    }
    all.push_back({sceneName(4, 1), [](Game& game) { openMemorials(game); },
                   [](Game& game) { game.finishScene(); }});
  }
  // The drawing board, opened from the memorials, written on and used until it is left.
  all.push_back({"board", [](Game& game) { openMemorials(game); },
                 [](Game& game) {
                   const auto scene = memorialScene();
                   ASSERT_TRUE(game.advanceUntil([&] { return scene->waiting() != nullptr; }, 20));
                   const Point at = centreOf(*scene->waiting());
                   game.tap(at.x, at.y);
                   waitForBoard(game);
                   // The tool bar between the strokes: hints round and round, photos, clears.
                   for (int strokes = 0; strokes < 30; ++strokes) {
                     write(game);
                     if (strokes % 3 == 0) showHint(game);
                     if (strokes % 5 == 0) takePhoto(game);
                     if (strokes % 7 == 6) clearBoard(game);
                     game.advanceSeconds(0.5);
                   }
                   closeBoard(game);
                 }});
  // The recording board over the quiet page, through its test host: strokes recorded and played back.
  all.push_back({"recordingboard", [](Game&) {},
                 [](Game& game) {
                   RecordingBoard host;
                   drawAndPlayBack(game, host, window);
                 }});
  // The bedroom's games, opened from the bedroom.
  all.push_back(
      {"clock",
       [](Game& game) {
         openScene(game, 0, 2);
         ASSERT_TRUE(bedroomReady(game));
       },
       [](Game& game) { setBedroomClock(game, *std::dynamic_pointer_cast<Scene13>(shownScene())); }});
  all.push_back(
      {"plaque",
       [](Game& game) {
         openScene(game, 0, 2);
         ASSERT_TRUE(bedroomReady(game));
       },
       [](Game& game) { solveBedroomPlaque(game, *std::dynamic_pointer_cast<Scene13>(shownScene())); }});
  // The find game, opened from the library's can.
  all.push_back({"findgame",
                 [](Game& game) {
                   openScene(game, 2, 0);
                   const auto library = libraryScene();
                   ASSERT_TRUE(library);
                   waitForTask(game, *library);
                 },
                 [](Game& game) {
                   game.tap(90, 700);
                   const auto library = libraryScene();
                   ASSERT_TRUE(library->findGame()) << "the can opens nothing";
                   winFindGame(game, *library->findGame());
                   game.advanceSeconds(1);
                   game.tap(950, 60);
                 }});
  // The archery game over the archery ground's store, hosted in that scene.
  all.push_back({"archergame",
                 [](Game& game) {
                   openScene(game, 1, 1);
                   readyScene(game, 3);
                   hostInScene(game);
                 },
                 [](Game& game) {
                   const auto host = openArchery(game, ArcheryHost::Way::Scene);
                   ASSERT_TRUE(host->game);
                   playRide(game, *host->game, ArcherGame::EASY, aimedTaps(ArcherGame::EASY, 3, {1}));
                 }});
  // The dish game over the breakfast table's store, hosted in that scene: the hard level, where dishes spoil.
  all.push_back({"dishgame",
                 [](Game& game) {
                   openScene(game, 3, 2);
                   hostInScene(game);
                 },
                 [](Game& game) {
                   const auto host = openDishes(game, DishHost::Way::Scene);
                   ASSERT_TRUE(host->game);
                   playDishGame(game, *host->game, DishGame::HARD, std::vector(8, Plate::Test));
                 }});
  // The opera house's hall and its stage, whose play goes through a mask game and the free stage.
  for (const int index : {0, 1}) all.push_back(scene(5, index));
  // The mask game over the opera stage's store, hosted in the hall on the recording curtains: the hard level,
  // every third puppet left to its countdown.
  all.push_back({"operagame",
                 [](Game& game) {
                   openScene(game, 5, 0);
                   readyScene(game, Scene51::BIRD);
                   hostInScene(game);
                 },
                 [](Game& game) {
                   const auto host = openOpera(game, OperaHost::Way::Scene);
                   ASSERT_TRUE(host->game);
                   playOperaGame(game, *host->game, OperaGame::HARD, 3);
                 }});
  // The free stage over the opera stage's store, hosted in the hall on the recording curtains: level 0,
  // with its fires, to its end and on.
  all.push_back({"opearagame2",
                 [](Game& game) {
                   openScene(game, 5, 0);
                   readyScene(game, Scene51::BIRD);
                   hostInScene(game);
                   // As the stage does: the tail bar would lie over the stage's buttons.
                   TailBar::hide();
                 },
                 [](Game& game) {
                   const auto host = openFreeStage(game, OpearaGame2::EASY);
                   ASSERT_TRUE(host->game);
                   playFreeStage(game, *host->game);
                   ASSERT_FALSE(::testing::Test::HasFatalFailure());
                   pressStageButton(game, *host->game, "fireBtn");
                   pressStageButton(game, *host->game, "fireMountainBtn");
                 }});
  // The menu-name game over the dining hall's store, hosted in that scene.
  all.push_back({"menugame",
                 [](Game& game) {
                   openScene(game, 3, 1);
                   hostInScene(game);
                 },
                 [](Game& game) {
                   const auto host = openMenuGame(game, MenuHost::Way::Scene);
                   ASSERT_TRUE(host->game);
                   playMenuGame(game, *host->game, MenuGame::HARD, true);
                 }});
  // The gallery's games, hosted in the gallery.
  const auto gallery = [](std::string name, std::function<void(Game&, Gallery&)> play) {
    return Subject{std::move(name),
                   [](Game& game) {
                     openScene(game, 1, 0);
                     readyScene(game, 2);
                     hostInScene(game);
                   },
                   [play](Game& game) {
                     Gallery gallery(game);
                     play(game, gallery);
                   }};
  };
  all.push_back(gallery("picgame1", [](Game& game, Gallery& gallery) {
    const auto strips = gallery.open<PicGame1>();
    game.advanceFrames();
    winPicGame1(game, *strips);
    gallery.next(*strips);
  }));
  all.push_back(gallery("picgame3", [](Game& game, Gallery& gallery) {
    const auto cutOuts = gallery.open<PicGame3>();
    game.advanceFrames();
    winPicGame3(game, *cutOuts);
    gallery.next(*cutOuts);
  }));
  all.push_back(gallery("jigsawgame", [](Game& game, Gallery& gallery) {
    const auto jigsaw = gallery.open<JigsawGame>();
    winJigsaw(game, *jigsaw);
    gallery.next(*jigsaw);
  }));
  // The study's instruments, on a host scene over the study's store, in the study.
  const auto study = [](std::string name, std::function<void(Game&, StudyHost&)> play) {
    return Subject{std::move(name),
                   [](Game& game) {
                     openScene(game, 2, 1);
                     hostInScene(game);
                   },
                   [play](Game& game) {
                     const auto store = make<AssetStore>();
                     store->enqueue("assets/module2/scene22");
                     store->loadQueue({});
                     ASSERT_TRUE(game.advanceUntil([&] { return store->hasTexture("light-prism"); }, 5));
                     const auto host = game.host()->addChild(make<StudyHost>(store));
                     game.advanceFrames();
                     play(game, *host);
                   }};
  };
  all.push_back(study("triangularprism", [](Game& game, StudyHost& host) {
    const auto prism = host.open<TriangularPrism>();
    game.advanceFrames();
    winPrism(game, *prism);
  }));
  all.push_back(study("thermometer", [](Game& game, StudyHost& host) {
    const auto thermo = host.open<ThermoMeter>();
    game.advanceFrames();
    winThermometer(game, *thermo);
  }));
  all.push_back(study("telescope", [](Game& game, StudyHost& host) {
    const auto telescope = host.open<Telescope>();
    ASSERT_TRUE(game.advanceUntil([&] { return telescope->ready(); }, 5)) << "the view never showed";
    dragTube(game, *telescope, -3 * Telescope::maxY - 60);
    turnRing(game, *telescope, std::numbers::pi / 2);
    centreLion(game, *telescope);
    const Point lion = lionInGame(*telescope);
    game.tap(lion.x, lion.y);
    game.advanceSeconds(3.5);  // its jump, and the study's banner for the lion, whose cover lies over the game
    game.tap("telescope/closeBtn");
  }));
  // The handbook over the study, its spread pictures slow, so that moments fall in a load, a pending turn and
  // a turn: swipes, a tab change and a jump.
  all.push_back({"handbook", [](Game& game) { openScene(game, 2, 1); },
                 [](Game& game) {
                   game.files().setLatency("assets/global/handbook/content_page_", 0.6);
                   game.files().setLatency("assets/global/handbook/history_relic_", 0.6);
                   game.tapBarButton("bookButton");
                   ASSERT_TRUE(game.waitForBook());
                   const auto book = std::dynamic_pointer_cast<Handbook>(openFrame(game));
                   ASSERT_TRUE(book);
                   ASSERT_TRUE(game.advanceUntil([&] { return book->activeScreen() && !book->busy(); }, 5));
                   game.advanceSeconds(1);
                   swipe(game, true);
                   swipe(game, true);
                   chooseTab(game, Handbook::RELICS);
                   book->jumpTo(Handbook::RELICS, 7);
                   waitUntilIdle(game, *book);
                   swipe(game, false);
                   game.closeBook();
                 }});
  // The game centre over the study, its game's folder slow: the user centre from the avatar, the archery tile,
  // the window's start, the game scene's load, and the ride, closed.
  all.push_back({"gamecentre",
                 [](Game& game) {
                   SOService::instance().setSO(SOKey::gameOpened("archergame"), true);
                   openScene(game, 2, 1);
                 },
                 [](Game& game) {
                   game.files().setLatency("assets/games/", 0.6);
                   game.waitForLion();
                   playGameCentre(game, 0);
                 }});
  // The player windows over the study: the chooser, an editor closed, and a row's alert cancelled.
  all.push_back({"playerwindows",
                 [](Game& game) {
                   SOService::instance().editUser(1, UserVO{"小美", "2015-06-01", 2}, false);
                   openScene(game, 2, 1);
                 },
                 [](Game& game) {
                   game.waitForLion();
                   playPlayerWindows(game);
                 }});
  // The user centre over the study, opened by the avatar: the chooser, the current player's editor with its
  // avatar list and a flung wheel, closed, then the achievements and the cards, and the book closed.
  all.push_back({"usercentre", [](Game& game) { openScene(game, 2, 1); },
                 [](Game& game) {
                   game.waitForLion();
                   playUserCentreFromItsEditor(game);
                 }});
  return all;
}

// A returning player on the quiet page, with what the sweeps compare against.
template <class Param>
class Sweep : public ::testing::TestWithParam<Param> {
 protected:
  Sweep() {
    game.start();
    game.toLoadingPage(quietModule);
    // Loads that take a while, so that early moments fall inside them.
    game.files().setLatency("assets/module", 0.5);
    game.files().setLatency(Telescope::VIEW, 1);
    game.files().setLatency(Telescope::BLURRED_VIEW, 1);
    save = storeFile("userdata0");
  }

  // Set DISPOSAL_SWEEP_SHOTS to a folder to keep what the player saw when leaving and a minute later; the
  // textures are then not counted.
  void keepShot(const std::string& name) {
    if (const char* folder = std::getenv("DISPOSAL_SWEEP_SHOTS"))
      game.screenshot(std::filesystem::path(folder) / name);
  }

  Json storeFile(const std::string& name) {
    std::ifstream in(Stores::current().folder() / (name + ".store"));
    return in ? Json::parse(in, nullptr, false) : Json();
  }

  Outside outside() {
    Outside now{{}, game.sounds().played().size(), game.analytics().calls.size()};
    for (const auto& file : std::filesystem::directory_iterator(Stores::current().folder())) {
      if (file.path().extension() == ".store") now.stores[file.path().stem()] = storeFile(file.path().stem());
    }
    return now;
  }

  // The player's store as it was at the start, so that every moment begins from the same progress.
  void restoreSave() {
    const auto store = Stores::current().open("userdata0");
    const Json now = storeFile("userdata0");
    for (const auto& [key, value] : now.items()) {
      if (!save.contains(key)) store->set(key, nullptr);
    }
    for (const auto& [key, value] : save.items()) store->set(key, value);
  }

  // The quiet module again, and what it does and holds after a while there.
  void settle() {
    MC::instance().gotoModule(quietModule);
    const Outside before = outside();
    game.advanceSeconds(afterwards);
    baseSounds = namesSince(before.sounds);
    baseAnalytics = callsSince(before.analytics);
    baseline = held();
    baseTextures = textureCounts().textures;
  }

  std::vector<std::string> namesSince(std::size_t from) {
    std::vector<std::string> names;
    for (std::size_t i = from; i < game.sounds().played().size(); ++i)
      names.push_back(game.sounds().played()[i].name);
    return names;
  }
  std::vector<std::vector<std::string>> callsSince(std::size_t from) {
    return {game.analytics().calls.begin() + static_cast<std::ptrdiff_t>(from), game.analytics().calls.end()};
  }

  Game game{{{"lastScene", startCode}, {"firstCard", true}, {"isFirstAchieve", true}}, {.size = {1280, 800}}};
  Json save;
  std::vector<std::string> baseSounds;
  std::vector<std::vector<std::string>> baseAnalytics;
  Held baseline;
  std::int64_t baseTextures = 0;
};

class DisposalSweep : public Sweep<Subject> {
 protected:
  // Plays the subject and goes to the quiet module `at` seconds into its play; then checks what follows.
  void leaveAt(const Subject& subject, double at, bool check = true) {
    restoreSave();
    subject.open(game);
    if (HasFatalFailure()) return;
    const double start = game.seconds();
    Weak<DurvanModule> left;
    Weak<DurvanScene> leftScene;
    int sceneOvers = 0;
    Outside before;
    game.setAfterFrame([&] {
      if (game.seconds() - start < at) return;
      keepShot(subject.name + "-" + std::to_string(static_cast<int>(at * 10)) + "-left.png");
      left = MC::instance().currentModule;
      leftScene = shownScene();
      if (const auto scene = leftScene.lock())
        scene->addEventListener(DurvanScene::SCENE_OVER, counting(sceneOvers));
      MC::instance().gotoModule(quietModule);
      before = outside();
      throw Switched{};
    });
    bool switched = false;
    try {
      subject.play(game);
      game.advanceSeconds(window + 1);
    } catch (const Switched&) {
      switched = true;
    }
    game.setAfterFrame({});
    ASSERT_TRUE(switched) << "no module change";
    game.advanceSeconds(afterwards);
    if (!check) return;
    keepShot(subject.name + "-" + std::to_string(static_cast<int>(at * 10)) + "-after.png");

    const Outside after = outside();
    EXPECT_EQ(after.stores, before.stores) << "a key changed";
    EXPECT_EQ(namesSince(before.sounds), baseSounds) << "a sound played";
    EXPECT_EQ(callsSince(before.analytics), baseAnalytics) << "an analytics call went out";
    EXPECT_EQ(sceneOvers, 0) << "the scene left ended";
    EXPECT_FALSE(left.lock()) << "the module left lives on";
    EXPECT_FALSE(leftScene.lock()) << "the scene left lives on";
    EXPECT_EQ(held(), baseline);
    // A screenshot makes the textures of texts it draws.
    if (!std::getenv("DISPOSAL_SWEEP_SHOTS")) {
      EXPECT_EQ(textureCounts().textures, baseTextures) << "textures";
    }
  }
};

TEST_P(DisposalSweep, LeavingForAnotherModuleAtAnyMomentLeavesNothingOfItBehind) {
  const Subject& subject = GetParam();
  // Once through, so that what the first visit makes for good (the lion's clips, the bars) is there.
  leaveAt(subject, window, false);
  settle();
  const int points = sweepPoints();
  for (int point = 0; point < points; ++point) {
    const double at = window * point / points;
    SCOPED_TRACE(subject.name + " left at " + std::to_string(at) + " s");
    leaveAt(subject, at);
    if (HasFailure()) break;
  }
}

INSTANTIATE_TEST_SUITE_P(, DisposalSweep, ::testing::ValuesIn(subjects()),
                         [](const auto& info) { return info.param.name; });

// The moments of the books, the game centre and the board that leaving the story can cut into: the subject
// whose play goes through the moment, what loads slowly there, and whether the play stands in it now.
struct Moment {
  std::string name, subject;
  std::function<void(Game&)> slow;
  std::function<bool(Game&)> now;
  // Seconds the play spends in the moment at least, over all its stays.
  double lasts;
};

// The two ways out of the story in the middle of anything: a module opened, or the app restarted for the
// player (which the ending screen's close and a switch of players do).
enum class Way { GotoModule, Restart };

struct Leaving {
  Moment moment;
  Way way;
};

void PrintTo(const Leaving& leaving, std::ostream* out) { *out << leaving.moment.name; }

Ref<BookFrame> openBookFrame(Game& game) {
  if (const auto book = game.find<BookFrame>("handbook")) return book;
  return game.find<BookFrame>("usercenter");
}

std::vector<Moment> moments() {
  const auto none = [](Game&) {};
  const auto boardSaving = [](Game&) {
    const auto page = boardPage();
    return StateManager::isOpen() && page && !page->photoReady();
  };
  return {
      {"bookLoads", "handbook",
       [](Game& game) { game.files().setLatency("assets/global/handbook/mainUI", 1.5); },
       [](Game&) { return BooksManager::state() == BooksManager::State::loading; }, 1.4},
      {"bookTurns", "handbook", none,
       [](Game& game) {
         const auto book = openBookFrame(game);
         return book && book->busy();
       },
       4},
      {"bookWindow", "playerwindows", none,
       [](Game& game) {
         const auto screen = playerTab(game);
         return screen && (screen->windowUp(screen->chooser()) || screen->windowUp(screen->editor()) ||
                           screen->windowUp(screen->alert()));
       },
       2.4},
      {"gameCentre", "gamecentre", none, [](Game& game) { return gameCentre(game) != nullptr; }, 1.1},
      {"centreGameLoads", "gamecentre", none,
       [](Game&) {
         const auto scene = GameScene::current();
         return scene && !scene->game();
       },
       0.5},
      {"centreGame", "gamecentre", none,
       [](Game&) {
         const auto scene = GameScene::current();
         return scene && scene->game();
       },
       45},
      {"boardOpen", "board", none,
       [boardSaving](Game& game) { return StateManager::isOpen() && !boardSaving(game); }, 28},
      {"boardSaving", "board", none, boardSaving, 8.5},
  };
}

std::vector<Leaving> leavings() {
  std::vector<Leaving> all;
  for (const Way way : {Way::GotoModule, Way::Restart}) {
    for (const Moment& moment : moments()) all.push_back({moment, way});
  }
  return all;
}

// Leavings per moment and way, spread over the moment's stays: forty for each way over the eight moments.
constexpr int leavingsPerMoment = 5;

class LeavingSweep : public Sweep<Leaving> {
 protected:
  const Subject& subject() {
    static const std::vector<Subject> all = subjects();
    const auto found = std::ranges::find(all, GetParam().moment.subject, &Subject::name);
    EXPECT_NE(found, all.end()) << "no subject " << GetParam().moment.subject;
    return *found;
  }

  // Nothing of the books, the board or the game centre is left on screen.
  void expectNothingLeftUp(const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(BooksManager::state(), BooksManager::State::closed);
    EXPECT_FALSE(game.find("handbook") || game.find("usercenter")) << "a book is up";
    EXPECT_FALSE(StateManager::isOpen()) << "the board is up";
    EXPECT_EQ(boardScreens(), 0) << "the board's screens are up";
    EXPECT_FALSE(GameScene::current()) << "a game scene is up";
    EXPECT_FALSE(std::ranges::any_of(MC::instance().main->children(), [](const auto& child) {
      return std::dynamic_pointer_cast<GameScene>(child) != nullptr;
    })) << "a game scene is up";
  }

  // Plays the subject and leaves, the way asked, once the play has stood `at` seconds in the moment; after a
  // restart the player is then taken to the quiet module. Checks that nothing of what was up stays and that
  // the engine's holdings are back at the quiet module's.
  void leaveIn(double at, bool check = true) {
    const Leaving& leaving = GetParam();
    restoreSave();
    subject().open(game);
    if (HasFatalFailure()) return;
    leaving.moment.slow(game);
    double in = 0, last = game.seconds();
    Weak<DurvanModule> left;
    game.setAfterFrame([&] {
      const double now = game.seconds();
      if (leaving.moment.now(game)) in += now - last;
      last = now;
      if (in < at || in == 0) return;
      keepShot(leaving.moment.name + "-" + std::to_string(static_cast<int>(at * 10)) + "-left.png");
      left = MC::instance().currentModule;
      if (leaving.way == Way::GotoModule) {
        MC::instance().gotoModule(quietModule);
      } else {
        MC::instance().restart();
      }
      throw Switched{};
    });
    bool switched = false;
    try {
      subject().play(game);
      game.advanceSeconds(window + 1);
    } catch (const Switched&) {
      switched = true;
    }
    game.setAfterFrame({});
    // Slowed loads of the moment are the moment's own.
    game.files().setLatency("assets/global/handbook/mainUI", 0);
    ASSERT_TRUE(switched) << "the play stood only " << in << " s in the moment";
    if (check) expectNothingLeftUp("at once");
    game.advanceSeconds(leaving.way == Way::Restart ? 3 : afterwards);
    if (check) expectNothingLeftUp("a while later");
    if (leaving.way == Way::Restart) {
      MC::instance().gotoModule(quietModule);
      game.advanceSeconds(afterwards);
    }
    if (!check) return;
    keepShot(leaving.moment.name + "-" + std::to_string(static_cast<int>(at * 10)) + "-after.png");
    EXPECT_FALSE(left.lock()) << "the module left lives on";
    EXPECT_EQ(held(), baseline);
  }
};

TEST_P(LeavingSweep, LeavingInTheMiddleOfABookTheGameCentreOrTheBoardTakesThemAllAway) {
  const Moment& moment = GetParam().moment;
  // Once through, so that what the first visit makes for good is there.
  leaveIn(0, false);
  settle();
  for (int point = 0; point < leavingsPerMoment; ++point) {
    const double at = moment.lasts * (point + 0.5) / leavingsPerMoment;
    SCOPED_TRACE(moment.name + " left " + std::to_string(at) + " s into it");
    leaveIn(at);
    if (HasFailure()) break;
  }
}

INSTANTIATE_TEST_SUITE_P(, LeavingSweep, ::testing::ValuesIn(leavings()), [](const auto& info) {
  return info.param.moment.name + (info.param.way == Way::GotoModule ? "ForAModule" : "ByRestart");
});

}  // namespace
}  // namespace app::test
