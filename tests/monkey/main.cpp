// Runs the monkey from every start point, each for its share of the time.
//   monkey [--seconds S] [--seed N] [--start K] [--shots FOLDER] [gtest flags: --gtest_filter=Monkey.scene13]
// S is the wall time of the whole run (default 60), shared among the start points that run; N varies what
// the monkey does (default 1). Each start point starts the app again and again, each start with a seed of
// its own; a fault names that seed K, and --start K with the start point's filter plays that start alone.
// FOLDER gets a screenshot of where each start ended.
#include <cstdlib>
#include <iostream>
#include <optional>

#include "tests/app/Archery.h"
#include "tests/app/Bedroom.h"
#include "tests/app/Dishes.h"
#include "tests/app/Gallery.h"
#include "tests/app/Library.h"
#include "tests/app/MenuGame.h"
#include "tests/app/Scene12.h"
#include "tests/app/Study.h"
#include "tests/monkey/Monkey.h"

namespace app::monkey {
namespace {

// Every run is on a 1280 by 800 screen: side bars to touch, and the study's telescope only opens there.
constexpr Size screen{1280, 800};

double totalSeconds = 60;
std::filesystem::path shots;
std::uint64_t seed = 1;
std::optional<std::uint64_t> onlyStart;
int running = 1;  // start points in this run, once filtering and sharding have chosen them
// The app's own time of one start, so that the monkey stays near where it began: enough to leave the scene,
// not to wander the whole day.
constexpr double startSeconds = 120;

// A start on a game lasts while the game is up, so that the monkey plays the game rather than the scene.
Opened whileUp(std::shared_ptr<void> host, const Ref<DisplayObject>& shown) {
  return {std::move(host), [shown = Weak<DisplayObject>(shown)] {
            const auto game = shown.lock();
            return game && game->stage();
          }};
}

Opened none(Game&) { return {}; }

// Their hosts build a new game on a replay.
Opened archery(Game& game, ArcheryHost::Way way) {
  const auto host = openArchery(game, way);
  return {host, [host = Weak<ArcheryHost>(host)] {
            const auto shown = host.lock();
            return shown && shown->game;
          }};
}

Opened dishes(Game& game, DishHost::Way way) {
  const auto host = openDishes(game, way);
  return {host, [host = Weak<DishHost>(host)] {
            const auto shown = host.lock();
            return shown && shown->game;
          }};
}

Opened menuGame(Game& game, MenuHost::Way way) {
  const auto host = openMenuGame(game, way);
  return {host, [host = Weak<MenuHost>(host)] {
            const auto shown = host.lock();
            return shown && shown->game;
          }};
}

// A scene, or the map, from a resume code.
StartPoint scene(std::string name, std::string code) {
  return {std::move(name), {{"lastScene", std::move(code)}}, none};
}

}  // namespace

const std::vector<StartPoint>& startPoints() {
  static const std::vector<StartPoint> points{
      scene("scene11", "11"),
      scene("scene12", "12"),
      scene("scene13", "13"),
      scene("scene14", "14"),
      scene("scene61", "61"),
      scene("scene62", "62"),
      scene("scene21", "21"),
      scene("scene22", "22"),
      scene("scene41", "41"),
      scene("scene42", "42"),
      scene("scene43", "43"),
      scene("map1", "11map"),
      scene("map2", "21map"),
      {"clothpuzzle",
       {{"lastScene", "12"}},
       [](Game& game) {
         SoundAssets::addModuleSnd("module1");
         auto store = loadScene12(game);
         const auto puzzle = game.host()->addChild(make<ClothPuzzle>(store));
         puzzle->setPosition(0, (768 - 740) / 2);
         puzzle->activate();
         return whileUp(store, puzzle);
       }},
      {"clock",
       {{"lastScene", "13"}},
       [](Game& game) {
         auto bedroom = std::make_shared<Bedroom>(game);
         return whileUp(bedroom, bedroom->openClock());
       }},
      {"plaque",
       {{"lastScene", "13"}},
       [](Game& game) {
         auto bedroom = std::make_shared<Bedroom>(game);
         return whileUp(bedroom, bedroom->openPlaque());
       }},
      {"picgame1",
       {{"lastScene", "61"}},
       [](Game& game) {
         auto gallery = std::make_shared<Gallery>(game);
         return whileUp(gallery, gallery->open<PicGame1>());
       }},
      {"picgame3",
       {{"lastScene", "61"}},
       [](Game& game) {
         auto gallery = std::make_shared<Gallery>(game);
         return whileUp(gallery, gallery->open<PicGame3>());
       }},
      {"jigsaw",
       {{"lastScene", "61"}},
       [](Game& game) {
         auto gallery = std::make_shared<Gallery>(game);
         return whileUp(gallery, gallery->open<JigsawGame>());
       }},
      {"archery", {{"lastScene", "62"}}, [](Game& game) { return archery(game, ArcheryHost::Way::Scene); }},
      {"archerycentre",
       {{"lastScene", "62"}},
       [](Game& game) { return archery(game, ArcheryHost::Way::Centre); }},
      {"dishes", {{"lastScene", "33"}}, [](Game& game) { return dishes(game, DishHost::Way::Scene); }},
      {"dishescentre",
       {{"lastScene", "33"}},
       [](Game& game) { return dishes(game, DishHost::Way::Centre); }},
      {"menugame", {{"lastScene", "32"}}, [](Game& game) { return menuGame(game, MenuHost::Way::Scene); }},
      {"menugamecentre",
       {{"lastScene", "32"}},
       [](Game& game) { return menuGame(game, MenuHost::Way::Centre); }},
      {"findgame",
       {{"lastScene", "21"}},
       [](Game& game) {
         auto library = std::make_shared<Library>(game);
         return whileUp(library, library->openFindGame());
       }},
      {"prism", studySave(),
       [](Game& game) {
         auto study = std::make_shared<Study>(game);
         return whileUp(study, study->scene->open<TriangularPrism>());
       }},
      {"thermometer", studySave(),
       [](Game& game) {
         auto study = std::make_shared<Study>(game);
         return whileUp(study, study->scene->open<ThermoMeter>());
       }},
      {"telescope", studySave(),
       [](Game& game) {
         auto study = std::make_shared<Study>(game);
         return whileUp(study, openTelescope(*study));
       }},
  };
  return points;
}

namespace {

class MonkeyRun : public ::testing::Test {
 public:
  MonkeyRun(const StartPoint& point, std::uint64_t runSeed) : point_(point), seed_(runSeed) {}

  // Fresh starts, one after another, until the start point's share of the time is up.
  void TestBody() override {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(totalSeconds / running));
    if (onlyStart) return play(*onlyStart, deadline);
    for (std::uint64_t start = 0; !HasFailure(); ++start) {
      play(seed_ + start, deadline);
      if (std::chrono::steady_clock::now() >= deadline) break;
    }
  }

 private:
  void play(std::uint64_t startSeed, std::chrono::steady_clock::time_point deadline) {
    SCOPED_TRACE("--start " + std::to_string(startSeed));
    ++figures().starts;
    LogWatch log;
    Game game(point_.save, {.size = screen, .seed = startSeed});
    game.start();
    const auto arrived = [&] {
      const std::string place = game.place();
      return place.starts_with("map") ||
             (MC::instance().currentModule && MC::instance().currentModule->crtScene);
    };
    ASSERT_TRUE(game.advanceUntil(arrived, 30)) << "the save leads to " << game.place();
    // What the start opens is played in design points, as its helpers are written.
    Opened opened = point_.open(game);
    ASSERT_FALSE(HasFailure()) << "the start point does not open";
    Monkey monkey(game, log, startSeed, screen);
    monkey.run(deadline, startSeconds, opened.up);
    if (!shots.empty()) {
      std::filesystem::create_directories(shots);
      const auto file = shots / (point_.name + "-" + std::to_string(startSeed) + ".png");
      game.screenshot(file);
    }
    opened = {};
  }

  const StartPoint& point_;
  std::uint64_t seed_;
};

// How many start points filtering and sharding leave, known only once the run begins.
class ShareTime : public ::testing::EmptyTestEventListener {
  void OnTestIterationStart(const ::testing::UnitTest& unit, int) override {
    running = std::max(1, unit.test_to_run_count());
  }
};

void printFigures() {
  const Figures& all = figures();
  std::cout << "monkey: seed " << seed << ", " << all.starts << " starts, " << all.actions << " actions, "
            << all.touches << " touches, " << all.backPresses << " back presses, " << all.lifecycles
            << " trips away, " << all.simulatedSeconds << " s played in " << all.wallSeconds << " s\n";
  std::cout << "monkey: " << all.places.size() << " places reached:";
  for (const auto& [place, actions] : all.places) std::cout << " [" << place << "] " << actions;
  std::cout << "\nmonkey: " << all.games.size() << " games played:";
  for (const auto& [game, actions] : all.games) std::cout << " [" << game << "] " << actions;
  std::cout << "\nmonkey: at most " << all.treeNodes << " display objects, " << all.objects << " objects, "
            << all.tweens << " tweens and delayed calls, " << all.textures << " textures, " << all.stores
            << " asset stores\n";
}

}  // namespace
}  // namespace app::monkey

int main(int argc, char** argv) {
  using namespace app::monkey;
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--seconds" && i + 1 < argc) {
      totalSeconds = std::atof(argv[++i]);
    } else if (arg == "--start" && i + 1 < argc) {
      onlyStart = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--shots" && i + 1 < argc) {
      shots = argv[++i];
    } else if (arg == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else {
      std::cerr << "unknown argument " << arg << "\n";
      return 2;
    }
  }
  for (const StartPoint& point : startPoints()) {
    // Each start point has seeds of its own, so that adding one changes no other's run.
    const std::uint64_t runSeed = seed * 1000003 + std::hash<std::string>{}(point.name) % 1000003;
    ::testing::RegisterTest(
        "Monkey", point.name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
        [&point, runSeed]() -> ::testing::Test* { return new MonkeyRun(point, runSeed); });
  }
  ::testing::UnitTest::GetInstance()->listeners().Append(new ShareTime);
  const int result = RUN_ALL_TESTS();
  printFigures();
  const auto& unit = *::testing::UnitTest::GetInstance();
  std::cout << "monkey: " << unit.successful_test_count() << " passed, " << unit.failed_test_count()
            << " failed\n";
  return result;
}
