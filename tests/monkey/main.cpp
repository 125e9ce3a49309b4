// Runs the monkey from every start point, each for its share of the time.
//   monkey [--seconds S] [--seed N] [--start K] [--shots FOLDER] [--finish P]
//          [gtest flags: --gtest_filter=Monkey.scene13]
// S is the wall time of the whole run (default 60), shared among the start points that run; N varies what
// the monkey does (default 1). Each start point starts the app again and again, each start with a seed of
// its own; a fault names that seed K, and --start K with the start point's filter plays that start alone.
// FOLDER gets a screenshot of where each start ended. A share P of the starts (default 0.3) is then handed
// to the play helper of the scene on screen, or of the game the start opened, which must bring it to its
// end: a scene that can no longer end fails the run.
#include <algorithm>
#include <cstdlib>
#include <random>
#include <iostream>
#include <optional>

#include "app/views/global/books/handbook/Handbook.h"
#include "tests/app/Archery.h"
#include "tests/app/Bedroom.h"
#include "tests/app/Dishes.h"
#include "tests/app/FreeStage.h"
#include "tests/app/Opera.h"
#include "tests/app/RecordingBoard.h"
#include "tests/app/Gallery.h"
#include "tests/app/GameCentre.h"
#include "tests/app/Library.h"
#include "tests/app/MenuGame.h"
#include "tests/app/PlayerEditor.h"
#include "tests/app/Scene12.h"
#include "tests/app/Study.h"
#include "tests/monkey/Monkey.h"

namespace app::monkey {
namespace {

// Every run is on a 1280 by 800 screen: side bars to touch, and the study's telescope only opens there.
constexpr Size screen{1280, 800};

double totalSeconds = 60;
double finishShare = 0.3;
std::filesystem::path shots;
std::uint64_t seed = 1;
std::optional<std::uint64_t> onlyStart;
int running = 1;  // start points in this run, once filtering and sharding have chosen them
// The app's own time of one start, so that the monkey stays near where it began: enough to leave the scene,
// not to wander the whole day.
constexpr double startSeconds = 120;

// The app's own time a play helper may take to bring a scene or game to its end.
constexpr double finishSeconds = 240;

// A start on a game lasts while the game is up, so that the monkey plays the game rather than the scene.
// Handed over, it is won by `win` where given and closed; it is done once won or gone.
template <class G>
Opened whileUp(std::shared_ptr<void> host, const Ref<G>& shown, std::function<void(Game&, G&)> win = {},
               std::function<bool(const G&)> won = {}, bool closes = true) {
  const Weak<G> weak = shown;
  const auto up = [weak] {
    const auto game = weak.lock();
    return game && game->stage();
  };
  return {std::move(host), up,
          [weak, win, closes](Game& game) {
            const auto shown = weak.lock();
            if (!shown) return;
            if (win) win(game, *shown);
            if constexpr (std::is_base_of_v<DurvanGame, G>) {
              if (closes && !::testing::Test::HasFatalFailure() && shown->stage()) closeGameWhenItCan(game, *shown);
            }
          },
          [weak, up, won] {
            const auto game = weak.lock();
            if (!up() || !game) return true;
            if (won) return won(*game);
            if constexpr (std::is_base_of_v<DurvanGame, G>) return game->isWin();
            return false;
          }};
}

Opened none(Game&) { return {}; }

// Their hosts build a new game on a replay. Handed over, the game is closed.
template <class Host>
Opened hosted(std::shared_ptr<Host> host) {
  const Weak<Host> weak = host;
  const auto up = [weak] {
    const auto shown = weak.lock();
    return shown && shown->game;
  };
  return {host, up,
          [weak](Game& game) {
            const auto shown = weak.lock();
            const auto played = shown ? shown->game : nullptr;
            if (played) closeGameWhenItCan(game, *played);
          },
          [up] { return !up(); }};
}

Opened archery(Game& game, ArcheryHost::Way way) { return hosted(openArchery(game, way)); }

Opened dishes(Game& game, DishHost::Way way) { return hosted(openDishes(game, way)); }

// The opera games' hosts go over the opera module's loading page, where no scene's lion veils them.
void quietOpera(Game& game) { game.toLoadingPage(5); }

// The mask game's close lies under a play page while a play runs, and on the stage its result leaves by the
// next show: a play under way is played out first.
Opened opera(Game& game, OperaHost::Way way) {
  quietOpera(game);
  const auto host = openOpera(game, way);
  Opened opened = hosted(host);
  const Weak<OperaHost> weak = host;
  opened.finish = [weak](Game& game) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      const auto shown = weak.lock();
      const Ref<OperaGame> opera = shown ? shown->game : nullptr;
      if (!opera || !opera->stage()) return;
      if (opera->startPage()) return closeGameWhenItCan(game, *opera);
      playOperaGame(game, *opera, opera->gamelevel());
      if (::testing::Test::HasFatalFailure() || !opera->stage()) continue;
      if (opera->fromCenter) return closeGameWhenItCan(game, *opera);
      Ref<ElasticButton> next;
      ASSERT_TRUE(game.advanceUntil(
          [&] { return (next = game.find<ElasticButton>("operagame/result/startShow")) && pressable(*next); }, 5))
          << "no next show";
      game.advanceSeconds(0.6);
      const Point at = centreOf(*next);
      game.tap(at.x, at.y);
      ASSERT_TRUE(game.advanceUntil([&] { return !opera->stage(); }, 3)) << "the next show leads nowhere";
    }
  };
  return opened;
}

// The free stage has no way out of its own: it is done once it has sent its end, and stays up.
Opened freeStage(Game& game, int level) {
  quietOpera(game);
  const auto host = openFreeStage(game, level);
  const Ref<OpearaGame2> shown = host->game;
  if (!shown) return {};
  return whileUp<OpearaGame2>(
      host, shown, [](Game& game, OpearaGame2& stage) { playFreeStage(game, stage); },
      // A test host has no scene to go with it: once the player has left the story (a new player, the title,
      // a cut-scene) or the loading page it was opened over (a scene of the module would show its bars over
      // it), what is left under it is no longer the player's to end.
      [over = Weak<DurvanModule>(MC::instance().currentModule)](const OpearaGame2& stage) {
        const auto& module = MC::instance().currentModule;
        return stage.ends() > 0 || !module || !module->stage() || module != over.lock() ||
               module->currentIndex() >= 0;
      },
      false);
}

// The menu game hides its close while a round is played, so the round is played out first: every dish not
// yet on its bar is dragged there, and the result comes before the close.
Opened menuGame(Game& game, MenuHost::Way way) {
  const auto host = openMenuGame(game, way);
  Opened opened = hosted(host);
  const Weak<MenuHost> weak = host;
  opened.finish = [weak](Game& game) {
    const auto shown = weak.lock();
    const Ref<MenuGame> menu = shown ? shown->game : nullptr;
    if (!menu) return;
    const auto playing = [&] { return menu->gameTimer() && menu->gameTimer()->running(); };
    const auto closable = [&] { return menu->closeBtn && menu->closeBtn->visible(); };
    ASSERT_TRUE(game.advanceUntil([&] { return !menu->stage() || playing() || closable(); }, 10))
        << "the menu game neither plays nor closes";
    if (menu->stage() && playing()) {
      for (int k = 0; k < menu->dishCount() && menu->stage(); ++k) {
        ASSERT_TRUE(game.advanceUntil([&] { return menu->draggingBlock < 0; }, 5)) << "a dish stays lifted";
        if (!menu->blockArr[static_cast<std::size_t>(k)].matched) dragBlock(game, *menu, k, k);
        if (::testing::Test::HasFatalFailure()) return;
      }
      if (menu->stage()) finishMenuGame(game, *menu);
      if (::testing::Test::HasFatalFailure()) return;
    }
    if (menu->stage()) closeGameWhenItCan(game, *menu);
  };
  return opened;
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
      scene("scene33", "33"),
      scene("scene34", "34"),
      scene("scene31", "31"),
      scene("scene32", "32"),
      scene("scene41", "41"),
      scene("scene42", "42"),
      scene("scene43", "43"),
      scene("scene44", "44"),
      scene("scene51", "51"),
      scene("scene52", "52"),
      scene("map1", "11map"),
      scene("map2", "21map"),
      scene("map3", "31map"),
      scene("map4", "41map"),
      scene("map5", "51map"),
      // The drawing board, from the memorials: up until its close, which the hand-over reaches through the tool
      // bar.
      {"board",
       {{"lastScene", "42"}, {"firstCard", true}},
       [](Game& game) -> Opened {
         const auto scene = memorialScene();
         if (!scene) return {};
         EXPECT_TRUE(game.advanceUntil([&] { return scene->waiting() != nullptr; }, 20)) << "no memorial waits";
         if (!scene->waiting()) return {};
         const Point at = centreOf(*scene->waiting());
         game.tap(at.x, at.y);
         waitForBoard(game);
         const Weak<durvan_paper> entry = openBoard();
         const auto up = [entry] {
           const auto shown = entry.lock();
           return shown && shown->isOpen();
         };
         return {nullptr, up,
                 [up](Game& game) {
                   // Whatever the monkey did, as long as the board is up: ink, a hint, a photo, a clear, the close.
                   const std::vector<std::function<void()>> steps{
                       [&] { write(game); }, [&] { showHint(game); }, [&] { takePhoto(game); },
                       [&] { clearBoard(game); }, [&] { closeBoard(game); }};
                   for (const auto& step : steps) {
                     if (!up() || ::testing::Test::HasFatalFailure()) return;
                     step();
                   }
                 },
                 [up] { return !up(); }};
       }},
      // The recording board over the quiet page of the breakfast module, through its test host: up while the
      // board is open; handed over, it is drawn on and finished.
      {"recordingboard",
       {{"lastScene", "43"}},
       [](Game& game) -> Opened {
         game.toLoadingPage(3);
         auto host = std::make_shared<RecordingBoard>();
         host->open(0);
         game.advanceFrames(1);
         const std::weak_ptr<RecordingBoard> weak = host;
         const auto up = [weak] {
           const auto shown = weak.lock();
           return shown && shown->isOpen();
         };
         return {host, up,
                 [weak](Game& game) {
                   if (const auto shown = weak.lock()) playRecordingBoard(game, *shown);
                 },
                 [up] { return !up(); }};
       }},
      {"clothpuzzle",
       {{"lastScene", "12"}},
       [](Game& game) {
         SoundAssets::addModuleSnd("module1");
         auto store = loadScene12(game);
         const auto puzzle = game.host()->addChild(make<ClothPuzzle>(store));
         puzzle->setPosition(0, (768 - 740) / 2);
         puzzle->activate();
         return whileUp<ClothPuzzle>(
             store, puzzle,
             [](Game& game, ClothPuzzle& shown) {
               ASSERT_TRUE(game.advanceUntil([&] { return shown.ready(); }, 10)) << "the puzzle takes no drags";
               solveByDrags(game, shown);
             },
             [](const ClothPuzzle& shown) {
               for (int robe = 0; robe < ClothPuzzle::robeCount; ++robe) {
                 if (shown.slotOf(robe) != robe) return false;
               }
               return true;
             },
             false);
       }},
      {"clock",
       {{"lastScene", "13"}},
       [](Game& game) {
         auto bedroom = std::make_shared<Bedroom>(game);
         return whileUp<Clock>(bedroom, bedroom->openClock(), [](Game& game, Clock& clock) { winClock(game, clock); },
                               [](const Clock& clock) { return clock.ended; }, false);
       }},
      {"plaque",
       {{"lastScene", "13"}},
       [](Game& game) {
         auto bedroom = std::make_shared<Bedroom>(game);
         return whileUp<TwisterGame>(
             bedroom, bedroom->openPlaque(), [](Game& game, TwisterGame& plaque) { winPlaque(game, plaque); },
             [](const TwisterGame& plaque) { return plaque.isOver; }, false);
       }},
      {"picgame1",
       {{"lastScene", "61"}},
       [](Game& game) {
         auto gallery = std::make_shared<Gallery>(game);
         return whileUp<PicGame1>(gallery, gallery->open<PicGame1>(),
                                  [](Game& game, PicGame1& strips) { winPicGame1(game, strips); });
       }},
      {"picgame3",
       {{"lastScene", "61"}},
       [](Game& game) {
         auto gallery = std::make_shared<Gallery>(game);
         return whileUp<PicGame3>(gallery, gallery->open<PicGame3>(),
                                  [](Game& game, PicGame3& cutOuts) { winPicGame3(game, cutOuts); });
       }},
      {"jigsaw",
       {{"lastScene", "61"}},
       [](Game& game) {
         auto gallery = std::make_shared<Gallery>(game);
         return whileUp<JigsawGame>(gallery, gallery->open<JigsawGame>(),
                                    [](Game& game, JigsawGame& jigsaw) { winJigsaw(game, jigsaw); });
       }},
      {"archery", {{"lastScene", "62"}}, [](Game& game) { return archery(game, ArcheryHost::Way::Scene); }},
      {"archerycentre",
       {{"lastScene", "62"}},
       [](Game& game) { return archery(game, ArcheryHost::Way::Centre); }},
      {"dishes", {{"lastScene", "33"}}, [](Game& game) { return dishes(game, DishHost::Way::Scene); }},
      {"dishescentre",
       {{"lastScene", "33"}},
       [](Game& game) { return dishes(game, DishHost::Way::Centre); }},
      {"opera", {{"lastScene", "52"}}, [](Game& game) { return opera(game, OperaHost::Way::Scene); }},
      {"operacentre",
       {{"lastScene", "52"}},
       [](Game& game) { return opera(game, OperaHost::Way::Centre); }},
      {"freestage", {{"lastScene", "52"}}, [](Game& game) { return freeStage(game, OpearaGame2::EASY); }},
      {"freestage1", {{"lastScene", "52"}}, [](Game& game) { return freeStage(game, OpearaGame2::HARD); }},
      {"menugame", {{"lastScene", "32"}}, [](Game& game) { return menuGame(game, MenuHost::Way::Scene); }},
      {"menugamecentre",
       {{"lastScene", "32"}},
       [](Game& game) { return menuGame(game, MenuHost::Way::Centre); }},
      {"findgame",
       {{"lastScene", "21"}},
       [](Game& game) {
         auto library = std::make_shared<Library>(game);
         return whileUp<FindGame>(library, library->openFindGame(),
                                  [](Game& game, FindGame& found) { winFindGame(game, found); });
       }},
      {"prism", studySave(),
       [](Game& game) {
         auto study = std::make_shared<Study>(game);
         return whileUp<TriangularPrism>(study, study->scene->open<TriangularPrism>(),
                                         [](Game& game, TriangularPrism& prism) { winPrism(game, prism); });
       }},
      {"thermometer", studySave(),
       [](Game& game) {
         auto study = std::make_shared<Study>(game);
         return whileUp<ThermoMeter>(study, study->scene->open<ThermoMeter>(),
                                     [](Game& game, ThermoMeter& thermo) { winThermometer(game, thermo); });
       }},
      {"telescope", studySave(),
       [](Game& game) {
         auto study = std::make_shared<Study>(game);
         return whileUp<Telescope>(study, openTelescope(*study));
       }},
      {"handbook", studySave(),
       [](Game& game) {
         auto study = std::make_shared<Study>(game);
         game.tapBarButton("bookButton");
         const auto book = std::dynamic_pointer_cast<Handbook>(game.waitForBook());
         return whileUp<Handbook>(study, book, [](Game& game, Handbook&) {
           if (game.find("handbook")) game.closeBook();
         });
       }},
      // The game centre's archery game over the study, up while its game scene lives; handed over, the game
      // running then is closed.
      {"gamecentre", [] {
         auto save = studySave();
         save["archergame"] = true;
         return save;
       }(),
       [](Game& game) -> Opened {
         auto study = std::make_shared<Study>(game);
         if (!openGameCentre(game) || !tapTile(game, 0)) return {};
         const Weak<GameScene> scene = startCentreGame(game);
         const auto up = [scene] {
           const auto shown = scene.lock();
           return shown && shown->stage();
         };
         return {study, up,
                 [scene, up](Game& game) {
                   for (int attempt = 0; attempt < 3 && up(); ++attempt) {
                     const auto shown = scene.lock();
                     const Ref<DurvanGame> played = shown ? shown->game() : nullptr;
                     if (!played) {
                       ASSERT_TRUE(game.advanceUntil([&] { return !up() || shown->game(); }, GameScene::loadLimit + 1));
                       continue;
                     }
                     closeGameWhenItCan(game, *played);
                     if (::testing::Test::HasFatalFailure()) return;
                   }
                 },
                 [up] { return !up(); }};
       }},
      // The user centre over the morning court, opened by the avatar, with the current player's editor up, its
      // avatar list shown and a wheel flung; up while the book is open. Handed over, the editor and the chooser
      // are closed, the achievements and the cards looked at, and the book closed.
      {"usercentre",
       {{"lastScene", "41"}},
       [](Game& game) -> Opened {
         game.waitForLion();
         const auto editor = openEditor(game, SOService::instance().getLastUser());
         if (!editor) return {};
         if (!openIconList(game, *editor)) return {};
         flingWheel(game, *editor, 2);
         const auto up = [&game] { return game.find("usercenter") != nullptr; };
         return {nullptr, up,
                 [up](Game& game) {
                   if (!up()) return;
                   for (const char* close : {"w_editUser/close", "w_chooseUser/close", "w_alert/cancel",
                                             "w_deleteUser/cancel"}) {
                     const auto button = game.find(close);
                     if (button && pressable(*button)) {
                       game.tap(close);
                       game.advanceSeconds(0.5);
                     }
                   }
                   if (!up()) return;
                   playUserCentreFromItsEditor(game);
                 },
                 [up] { return !up(); }};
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
    // Every scene that has ended meanwhile: one of them need not end again.
    std::vector<Weak<EventDispatcher>> over;
    game.stage().addEventListener(DurvanScene::SCENE_OVER,
                                  unowned([&over](Event& event) { over.emplace_back(refTo(event.target())); }));
    Monkey monkey(game, log, startSeed, screen);
    monkey.run(deadline, startSeconds, opened.up);
    std::mt19937_64 handing(startSeed ^ 0x9e3779b97f4a7c15u);
    if (!HasFailure() && std::bernoulli_distribution(finishShare)(handing)) handOver(game, opened, over);
    if (!shots.empty()) {
      std::filesystem::create_directories(shots);
      const auto file = shots / (point_.name + "-" + std::to_string(startSeed) + ".png");
      game.screenshot(file);
    }
    opened = {};
  }

  // The monkey's last touch has ended: the play helper of what shows goes on from there as a player, and must
  // bring it to its end.
  void handOver(Game& game, Opened& opened, const std::vector<Weak<EventDispatcher>>& over) {
    Figures& all = figures();
    game.setTouchSpace(game.root);
    const auto monkeyLeft = game.place();
    SCOPED_TRACE("handed over in " + monkeyLeft);
    if (opened.up) {
      // A game start: its close or its win.
      ++all.handedOver;
      if (opened.done()) return void(++all.overBefore);
      comeToRest(game);
      if (HasFailure()) return;
      opened.finish(game);
      if (HasFatalFailure()) return;
      ASSERT_TRUE(game.advanceUntil(opened.done, 30)) << point_.name << " can no longer be closed or won";
      ++all.finished;
      return;
    }
    const auto module = MC::instance().currentModule;
    const Ref<DurvanScene> scene = module ? module->crtScene : nullptr;
    if (!scene || !module->visible()) return void(++all.notHanded[monkeyLeft]);
    const auto play = Game::scenePlays().find(scene->name());
    if (play == Game::scenePlays().end()) return void(++all.notHanded[scene->name() + " (no helper)"]);
    ++all.handedOver;
    if (std::ranges::any_of(over, [&](const auto& ended) { return ended.lock() == scene; }))
      return void(++all.overBefore);
    int ends = 0;
    scene->addEventListener(DurvanScene::SCENE_OVER, counting(ends));
    comeToRest(game);
    if (HasFailure()) return;
    const double began = game.seconds();
    play->second(game);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(game.advanceUntil([&] { return ends > 0; }, std::max(5.0, finishSeconds - (game.seconds() - began))))
        << scene->name() << " can no longer end";
    ++all.finished;
  }

  // The user centre's enlarged achievement or card, while its veil is up.
  static Ref<DisplayObject> enlargedCard(Game& game) {
    for (const char* path : {"usercenter/achievePopUp", "usercenter/collectionPopUp"}) {
      if (auto popUp = game.find(path); popUp && popUp->visible()) return popUp;
    }
    return nullptr;
  }

  // As a player who waits for what plays to end, and taps what waits for a tap: a first card's ribbon, a first
  // achievement's dark screen, a caught bird's close, an open catalogue's close, an open book's close.
  static void comeToRest(Game& game) {
    const auto resting = [&] {
      return rewardsAtRest(game) && !caughtBird() && !game.find("usercenter") && !game.find("handbook");
    };
    int quiet = 0;
    for (int step = 0; step < 60 && quiet < 3; ++step) {
      if (game.find("cardPopUp/ribbon") || game.find("firstAchieveCover")) {
        tapWaitingReward(game);
      } else if (const auto bird = caughtBird(); bird && bird->close) {
        const Point close = centreOf(*bird->close);
        game.tap(close.x, close.y);
      } else if (const auto contents = game.find("handbook/catalogue/close"); contents && pressable(*contents)) {
        const Point close = centreOf(*contents);
        game.tap(close.x, close.y);  // the catalogue's veil covers the book's close
      } else if (const auto close = game.find("map/close"); close && game.find("handbook") && pressable(*close)) {
        const Point at = centreOf(*close);
        game.tap(at.x, at.y);  // the residence's map, opened from the handbook, lies over it
      } else if (const auto card = enlargedCard(game)) {
        game.tap(150, 384);  // beside the enlarged card, on its veil, which covers the book's close
      } else if (const char* book = game.find("usercenter") ? "usercenter" : game.find("handbook") ? "handbook" : nullptr) {
        // The books, opened from the top bar, pause all else; a book still opening or turning waits.
        const auto close = game.find(std::string(book) + "/closeBtn");
        if (close && pressable(*close)) {
          const Point at = centreOf(*close);
          game.tap(at.x, at.y);
        }
      }
      game.advanceSeconds(0.5);
      quiet = resting() ? quiet + 1 : 0;
    }
    ASSERT_TRUE(resting()) << "a reward or a bird's card stays up";
    game.waitForLion();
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
  std::cout << "\nmonkey: " << all.handedOver << " starts handed to a play helper: " << all.finished
            << " brought to their end, " << all.overBefore << " over before; not handed:";
  for (const auto& [where, count] : all.notHanded) std::cout << " [" << where << "] " << count;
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
    } else if (arg == "--finish" && i + 1 < argc) {
      finishShare = std::clamp(std::atof(argv[++i]), 0.0, 1.0);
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
