#include "app/controllers/DC.h"
#include "app/models/PosVO.h"
#include "tests/app/Archery.h"
#include "tests/app/Game.h"
#include "tests/app/Road.h"

// The morning played as one player plays it: from the first map through rising, archery and study to the map
// bound for breakfast, with what each scene earns, and where a new app goes on from the saves left on the
// way.
namespace app {
namespace {

using namespace road;

const Json none;
const Json rising = Json::array({-1, 0}), archery = Json::array({-1, 0, 1}),
           study = Json::array({-1, 0, 1, 2});

const std::vector<Stop>& morningRoad() {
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
const std::map<std::string, Game::ScenePlay>& extras() {
  static const std::map<std::string, Game::ScenePlay> before{{"scene11", exploreRearHall}};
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

// The morning's own ways through its scenes, and what its seed drew: the rear hall's bedroom window and
// the robe the lion asks for.
const Plays& morningPlays() {
  static const Plays plays{
      extras(),
      ownPlays(),
      [](Road& run) {
        if (const auto hall = rearHall()) run.draws["bedroom"] = hall->rightWindow();
        if (const auto dressing = scene12()) run.draws["robe"] = dressing->taskType();
      },
      // On a screen of the design's size the telescope's achievement comes with a tap, and no game opens.
      [](const std::string& scene) {
        if (scene == "scene22") {
          EXPECT_EQ(playerStore().get("telescope").is_null(), PosVO::scale() == 1);
        }
      },
  };
  return plays;
}

Road playMorning(Game& game, Watch& watch) { return playRoad(game, watch, morningRoad(), morningPlays()); }

// All that the morning earns, once every scene is real.
const Rewards morning{{0, 1, 2, 3, 4, 6, 7, 10, 11, 12, 13},
                      {0, 1, 2, 3, 5, 12, 16, 17, 18},
                      {0, 1, 2, 3, 4, 5},
                      {"archergameNumStars", "archergamegameresult1"}};

void expectTheMorning(const Road& run) {
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_EQ(run.earned, expectedOf(run, morningRoad()));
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
    const Road run = playMorning(game, watch);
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
  expectEachCodeResumes(saves, opens, {1280, 800});
}

TEST(RunThrough, TheMorningOnAScreenOfTheDesignsSizeHidesTheTopBarWhereItMustAndTheTelescopeIsFree) {
  Game game(Json::object_t{{"lastScene", "11map"}});
  Watch watch(game);
  const Road run = playMorning(game, watch);
  expectTheMorning(run);
}

TEST(RunThrough, AnotherSeedDrawsOtherwiseAndEarnsTheSame) {
  std::vector<Road> runs;
  for (const std::uint64_t seed : {1, 3}) {
    SCOPED_TRACE(seed);
    Game game(Json::object_t{{"lastScene", "11map"}}, {.size = {1280, 800}, .seed = seed});
    Watch watch(game);
    runs.push_back(playMorning(game, watch));
    expectTheMorning(runs.back());
  }
  EXPECT_NE(runs[0].draws.at("bedroom"), runs[1].draws.at("bedroom")) << "the same bedroom";
  EXPECT_NE(runs[0].draws.at("robe"), runs[1].draws.at("robe")) << "the same robe";
  EXPECT_EQ(runs[0].earned, runs[1].earned);
}

}  // namespace
}  // namespace app
