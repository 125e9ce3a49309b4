#include <cstdlib>
#include <set>

#include "app/controllers/DC.h"
#include "app/models/PosVO.h"
#include "app/models/SOKey.h"
#include "app/views/components/base/DurvanScene.h"
#include "app/views/global/TopBar.h"
#include "tests/app/Archery.h"
#include "tests/app/Game.h"

// The morning played as one player plays it: from the first map through rising, archery and study to the map
// bound for breakfast, with what each scene earns, and where a new app goes on from the saves left on the
// way.
namespace app {
namespace {

// What the player's store holds of rewards: achievements, cards, birds, and the keys of game records.
struct Rewards {
  std::set<int> achievements, cards, birds;
  std::set<std::string> records;
  bool operator==(const Rewards&) const = default;
};

void PrintTo(const Rewards& rewards, std::ostream* out) {
  const auto list = [&](const char* what, const auto& set) {
    *out << what << " {";
    for (const auto& item : set) *out << " " << item;
    *out << " } ";
  };
  list("achievements", rewards.achievements);
  list("cards", rewards.cards);
  list("birds", rewards.birds);
  list("records", rewards.records);
}

KeyValueStore& playerStore() { return *Stores::current().open("userdata0"); }

Rewards rewardsNow() {
  const KeyValueStore& store = playerStore();
  const auto earned = [&](const std::string& key) { return store.get(key) == true; };
  Rewards now;
  for (int n = 0; n <= 33; ++n) {
    if (earned(std::to_string(n) + "_achieve")) now.achievements.insert(n);
  }
  for (int id = 0; id <= 18; ++id) {
    if (earned("collection_card_" + std::to_string(id) + "collected")) now.cards.insert(id);
  }
  for (int n = 0; n <= 12; ++n) {
    if (earned("birdCatched" + std::to_string(n))) now.birds.insert(n);
  }
  for (const std::string game : DC::gameNames) {
    for (const std::string& key : {game + "NumStars", game + "gameresult0", game + "gameresult1"}) {
      if (!store.get(key).is_null()) now.records.insert(key);
    }
  }
  return now;
}

template <class T>
std::set<T> minus(const std::set<T>& after, const std::set<T>& before) {
  std::set<T> left;
  std::ranges::set_difference(after, before, std::inserter(left, left.end()));
  return left;
}

Rewards added(const Rewards& before, const Rewards& after) {
  return {minus(after.achievements, before.achievements), minus(after.cards, before.cards),
          minus(after.birds, before.birds), minus(after.records, before.records)};
}

// One stop of the road: where the player is, the resume code saved there, what it earns, and the completed
// modules once it is over. A map is over when the lion has given its task; a scene when its Next button is
// up.
struct Stop {
  const char* place;
  const char* code;
  Rewards adds;
  Json completed;
  // The scene starts with the top bar hidden on a screen of the design's own size.
  bool barHiddenAtDesignSize = false;
};

const Json none;
const Json rising = Json::array({-1, 0}), archery = Json::array({-1, 0, 1}),
           study = Json::array({-1, 0, 1, 2});

const std::vector<Stop>& road() {
  static const std::vector<Stop> stops{
      {"map -1>0", "11map", {}, none},
      {"module1 0", "11", {{0, 1}, {}, {0}, {}}, none},
      {"module1 1", "12", {{2}, {0}, {}, {}}, none, true},
      {"module1 2", "13", {{3}, {1, 2}, {1}, {}}, none},
      {"module1 3", "14", {}, none},
      {"map 0>1", "61map", {}, rising},
      {"module6 0", "61", {{}, {16, 17, 18}, {2}, {}}, rising},
      {"module6 1", "62", {{4}, {}, {3}, {"archergameNumStars", "archergamegameresult1"}}, rising},
      {"map 1>2", "21map", {}, archery},
      {"module2 0", "21", {{6, 7}, {3}, {4}, {}}, archery, true},
      // The study hides the bar too, but closing the handbook that its water pot opens shows it again.
      {"module2 1", "22", {{10, 11, 12, 13}, {5, 12}, {5}, {}}, archery},
      {"map 2>3", "31map", {}, study},
  };
  return stops;
}

// Watches every frame: the Next button must not show before its scene has sent "sceneover", and each resume
// code is kept, with a copy of the saves, as it is first written.
struct Watch {
  explicit Watch(Game& game) : game(game) {
    game.setAfterFrame([this] { look(); });
  }
  ~Watch() { game.setAfterFrame({}); }

  void look() {
    const auto& module = MC::instance().currentModule;
    if (module != watched.lock()) {
      watched = module;
      if (module) module->addEventListener(DurvanScene::SCENE_OVER, counting(overs));
    }
    const Ref<DurvanScene> scene = module ? module->crtScene : nullptr;
    if (scene != current.lock()) {
      current = scene;
      overs = 0;
    }
    if (scene && overs == 0) {
      const auto next = game.find(module->name() + "/next");
      if (next && next->visible()) early.insert(scene->name());
    }
    const Json code = playerStore().get("lastScene");
    if (code.is_string() && !saves.contains(code)) {
      codes.push_back(code);
      auto& copy = saves[code];
      copy = std::make_unique<TempFolder>();
      std::filesystem::copy(game.dataDir(), copy->path(), std::filesystem::copy_options::recursive);
    }
  }

  Game& game;
  Weak<DurvanModule> watched;
  Weak<DurvanScene> current;
  int overs = 0;
  std::set<std::string> early;
  std::vector<std::string> codes;
  std::map<std::string, std::unique_ptr<TempFolder>> saves;
};

// Set RUN_THROUGH_SCREENSHOTS to a folder to keep a picture of the end of every scene.
void keepShot(Game& game, const std::string& name) {
  if (const char* folder = std::getenv("RUN_THROUGH_SCREENSHOTS"))
    game.screenshot(std::filesystem::path(folder) / (name + ".png"));
}

// The rear hall explored before its bedroom is found: its bird caught, every wrong window and the hall's
// three places tapped, so that exploring is earned too.
void exploreRearHall(Game& game) {
  const auto scene = rearHall();
  ASSERT_TRUE(scene);
  waitForSearch(game, *scene);
  if (::testing::Test::HasFatalFailure()) return;
  catchBird(game);
  if (::testing::Test::HasFatalFailure()) return;
  for (int window = 0; window < 4; ++window) {
    if (window == scene->rightWindow()) continue;
    tapWindow(game, *scene, window);
    game.advanceSeconds(1.1);
    dismissFirstAchievement(game);
  }
  for (const Point at : {Point{118, 285}, Point{825, 285}, Point{1545, 285}}) {
    tapForeground(game, *scene, at);
    game.advanceSeconds(2.1);
    dismissFirstAchievement(game);
  }
  EXPECT_GE(scene->hintCount(), 8u) << "not explored";
  (void)game.advanceUntil([&] { return !game.find("scene11/cover"); }, 4);
}

// What a player does in a scene besides what its play helper does.
using Extra = void (*)(Game&);
const std::map<std::string, Extra>& extras() {
  static const std::map<std::string, Extra> before{{"scene11", exploreRearHall}};
  return before;
}

// The archery ground on the hard level: its bird caught, the bow tapped once the lion has set the task, three
// tens, and the results closed.
void playGroundOnHard(Game& game) {
  const auto lionSpeaks = [] { return LionMC::instance().p().lock() != nullptr; };
  ASSERT_TRUE(game.advanceUntil(lionSpeaks, 20)) << "no task";
  ASSERT_TRUE(game.advanceUntil([&] { return !lionSpeaks(); }, 30)) << "the task goes on";
  catchBird(game);
  if (::testing::Test::HasFatalFailure()) return;
  Ref<ArcherGame> archer;
  const Point bow{872.5, 394};
  for (int taps = 0; taps < 10 && !archer; ++taps) {
    game.tap(bow.x, bow.y);
    (void)game.advanceUntil([&] { return (archer = game.find<ArcherGame>("archergame")) != nullptr; }, 4);
  }
  ASSERT_TRUE(archer) << "the bow opens nothing";
  game.advanceSeconds(0.6);  // the level buttons take no press at once
  playRide(game, *archer, ArcherGame::HARD, aimedTaps(ArcherGame::HARD, 3));
  if (::testing::Test::HasFatalFailure()) return;
  waitForResultButtons(game);
  game.tap("archergame/closeBtn");
  ASSERT_TRUE(game.advanceUntil([&] { return !game.find("archergame"); }, 3)) << "the game stays";
  takeRewards(game, 4);
}

// Scenes played otherwise than by their play helper.
const std::map<std::string, Game::ScenePlay>& ownPlays() {
  static const std::map<std::string, Game::ScenePlay> plays{{"scene62", playGroundOnHard}};
  return plays;
}

struct Road {
  Rewards earned;
  std::vector<std::string> places;
  std::set<std::string> standIns;
  // By scene, once it has started; a closing book shows the bar again later.
  std::map<std::string, bool> barShown;
  // What the seed drew: the rear hall's bedroom window and the robe the lion asks for.
  std::pair<int, int> draws{-1, -1};
};

// Plays the road from the first map to the map bound for breakfast, checking every stop against its row.
Road playRoad(Game& game, Watch& watch) {
  Road run;
  game.start();
  Rewards before = rewardsNow();
  for (const Stop& stop : road()) {
    SCOPED_TRACE(stop.place);
    const std::string place = game.place();
    run.places.push_back(place);
    EXPECT_EQ(place, stop.place);
    if (place != stop.place) break;
    const bool onMap = place.starts_with("map");
    std::string scene;
    if (!onMap) {
      scene = MC::instance().currentModule->crtScene->name();
      const bool standIn = !Game::scenePlays().contains(scene);
      if (standIn) run.standIns.insert(scene);
      run.barShown[scene] = TopBar::instance().visible();
      if (const auto extra = extras().find(scene); extra != extras().end()) extra->second(game);
      if (::testing::Test::HasFatalFailure()) return run;
      if (const auto hall = rearHall()) run.draws.first = hall->rightWindow();
      if (const auto dressing = scene12()) run.draws.second = dressing->taskType();
      if (const auto own = ownPlays().find(scene); own != ownPlays().end() && !standIn) {
        own->second(game);
      } else {
        game.finishScene();
      }
      if (::testing::Test::HasFatalFailure()) return run;
      const auto module = MC::instance().currentModule;
      EXPECT_TRUE(game.find(module->name() + "/next")) << "no Next button at the end";
      keepShot(game, scene);
    }
    EXPECT_EQ(playerStore().get("lastScene"), stop.code);
    const Rewards now = rewardsNow();
    if (!run.standIns.contains(scene)) {
      EXPECT_EQ(added(before, now), stop.adds);
    }
    before = now;
    EXPECT_EQ(playerStore().get("completedModules"), stop.completed);
    if (stop.barHiddenAtDesignSize && !run.standIns.contains(scene)) {
      EXPECT_EQ(run.barShown[scene], PosVO::scale() != 1) << "the top bar as " << scene << " starts";
    }
    // On a screen of the design's size the telescope's achievement comes with a tap, and no game opens.
    if (scene == "scene22" && !run.standIns.contains(scene)) {
      EXPECT_EQ(playerStore().get("telescope").is_null(), PosVO::scale() == 1);
    }
    if (&stop == &road().back()) break;
    if (onMap) {
      game.playMap();
      if (::testing::Test::HasFatalFailure()) return run;
      // The module the map led to, at its loading page.
      const std::string bound = (&stop + 1)->place;
      EXPECT_EQ(game.place(), bound.substr(0, bound.find(' ')) + " -1");
    }
    game.next();
    if (::testing::Test::HasFatalFailure()) return run;
  }
  EXPECT_THAT(watch.early, IsEmpty()) << "a Next button showed before its scene was over";
  run.earned = rewardsNow();
  return run;
}

// All that the morning earns, once every scene is real.
const Rewards morning{{0, 1, 2, 3, 4, 6, 7, 10, 11, 12, 13},
                      {0, 1, 2, 3, 5, 12, 16, 17, 18},
                      {0, 1, 2, 3, 4, 5},
                      {"archergameNumStars", "archergamegameresult1"}};

// The morning's rewards less those of the scenes that are stand-ins yet.
Rewards expectedOf(const Road& run) {
  Rewards expected;
  for (const Stop& stop : road()) {
    const std::string scene = std::string("scene") + stop.code;
    if (run.standIns.contains(scene)) continue;
    expected.achievements.insert(stop.adds.achievements.begin(), stop.adds.achievements.end());
    expected.cards.insert(stop.adds.cards.begin(), stop.adds.cards.end());
    expected.birds.insert(stop.adds.birds.begin(), stop.adds.birds.end());
    expected.records.insert(stop.adds.records.begin(), stop.adds.records.end());
  }
  return expected;
}

void expectTheMorning(const Road& run) {
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_EQ(run.earned, expectedOf(run));
  if (!run.standIns.empty()) return;
  EXPECT_EQ(run.earned, morning);
  const GameDataVO archery = DC::instance().getGameDatas()[0];
  EXPECT_TRUE(archery.isOpend);
  EXPECT_EQ(archery.resultEasy, "0");
  EXPECT_EQ(archery.resultHard, playerStore().get("archergamegameresult1").dump());
  EXPECT_EQ(Json(archery.numStars), playerStore().get("archergameNumStars"));
  EXPECT_GE(archery.numStars, 1);
}

TEST(RunThrough, TheMorningOnAWideScreenEarnsWhatEachSceneGivesAndEveryCodeItSavesResumesThere) {
  std::map<std::string, std::unique_ptr<TempFolder>> saves;
  std::vector<std::string> codes;
  {
    Game game({{"lastScene", "11map"}}, {.size = {1280, 800}});
    Watch watch(game);
    const Road run = playRoad(game, watch);
    expectTheMorning(run);
    codes = watch.codes;
    saves = std::move(watch.saves);
  }
  EXPECT_THAT(
      codes, ElementsAre("11map", "11", "12", "13", "14", "61map", "61", "62", "21map", "21", "22", "31map"));
  const std::map<std::string, std::string> opens{
      {"11map", "map -1>0"}, {"11", "module1 0"},  {"12", "module1 1"}, {"13", "module1 2"},
      {"14", "module1 3"},   {"61map", "map 0>1"}, {"61", "module6 0"}, {"62", "module6 1"},
      {"21map", "map 1>2"},  {"21", "module2 0"},  {"22", "module2 1"}, {"31map", "map 2>3"},
  };
  for (const auto& [code, folder] : saves) {
    SCOPED_TRACE(code);
    Game game({}, {.size = {1280, 800}, .dataDir = folder->path()});
    game.start();
    EXPECT_EQ(game.place(), opens.at(code));
  }
}

TEST(RunThrough, TheMorningOnAScreenOfTheDesignsSizeHidesTheTopBarWhereItMustAndTheTelescopeIsFree) {
  Game game(Json::object_t{{"lastScene", "11map"}});
  Watch watch(game);
  const Road run = playRoad(game, watch);
  expectTheMorning(run);
}

TEST(RunThrough, AnotherSeedDrawsOtherwiseAndEarnsTheSame) {
  std::vector<Road> runs;
  for (const std::uint64_t seed : {1, 3}) {
    SCOPED_TRACE(seed);
    Game game(Json::object_t{{"lastScene", "11map"}}, {.size = {1280, 800}, .seed = seed});
    Watch watch(game);
    runs.push_back(playRoad(game, watch));
    expectTheMorning(runs.back());
  }
  EXPECT_NE(runs[0].draws.first, runs[1].draws.first) << "the same bedroom";
  EXPECT_NE(runs[0].draws.second, runs[1].draws.second) << "the same robe";
  EXPECT_EQ(runs[0].earned, runs[1].earned);
}

}  // namespace
}  // namespace app
