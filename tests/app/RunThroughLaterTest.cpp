#include "app/controllers/DC.h"
#include "app/models/PosVO.h"
#include "app/models/SOKey.h"
#include "app/views/module3/scene32/MenuGame.h"
#include "app/views/module3/scene33/DishGame.h"
#include "tests/app/Dishes.h"
#include "tests/app/Game.h"
#include "tests/app/GameCentre.h"
#include "tests/app/MenuGame.h"
#include "tests/app/Opera.h"
#include "tests/app/Road.h"

// The rest of the day played as one player plays it: from the map bound for breakfast through the breakfast,
// the court and garden and the opera to the ending, with what each scene earns, and where a new app goes on
// from the saves left on the way.
namespace app {
namespace {

using namespace road;

const Json study = Json::array({-1, 0, 1, 2}), breakfast = Json::array({-1, 0, 1, 2, 3}),
           court = Json::array({-1, 0, 1, 2, 3, 4});

const Rewards morning{{0, 1, 2, 3, 4, 6, 7, 10, 11, 12, 13},
                      {0, 1, 2, 3, 5, 12, 16, 17, 18},
                      {0, 1, 2, 3, 4, 5},
                      {"archergameNumStars", "archergamegameresult1"}};

// The store as the morning leaves it on the map bound for breakfast: its rewards, its archery record, and
// the first card and achievement seen.
Json::object_t morningSaves() {
  Json::object_t save{{"lastScene", "31map"},  {"completedModules", study}, {"archergameNumStars", 3},
                      {"archergamegameresult1", 270}, {"firstCard", true},  {"isFirstAchieve", true}};
  for (const int n : morning.achievements) save[std::to_string(n) + "_achieve"] = true;
  for (const int id : morning.cards) save["collection_card_" + std::to_string(id) + "collected"] = true;
  for (const int n : morning.birds) save["birdCatched" + std::to_string(n)] = true;
  return save;
}

const std::set<std::string> menuRecord{"menugameNumStars", "menugamegameresult1"},
    dishRecord{"dishgameNumStars", "dishgamegameresult1"}, operaRecord{"operagameNumStars", "operagamegameresult1"};

// The hard levels, both boards of the memorials and the commoner's reward. The thirteenth bird, caught on the
// stage, grants 30.
const std::vector<Stop>& laterRoad() {
  static const std::vector<Stop> stops{
      {"map 2>3", "31map", {}, study},
      {"module3 0", "34", {}, study},
      {"module3 1", "31", {{14, 15}, {}, {6}, {}}, study, true},
      {"module3 2", "32", {{17}, {6}, {7}, menuRecord}, study},
      {"module3 3", "33", {{18, 19, 20}, {7}, {8}, dishRecord}, study, true},
      {"map 3>4", "41map", {}, breakfast},
      {"module4 0", "41", {{21}, {9}, {9}, {}}, breakfast},
      {"module4 1", "42", {{23}, {8, 13}, {10}, {}}, breakfast},
      {"module4 2", "43", {}, breakfast},
      {"module4 3", "44", {{}, {15}, {}, {}}, breakfast},
      {"map 4>5", "51map", {}, court},
      {"module5 0", "51", {{26}, {14}, {11}, {}}, court},
      {"module5 1", "52", {{27, 29, 30}, {11}, {12}, operaRecord}, court},
  };
  return stops;
}

// The breakfast table with the dish game won on `level`.
template <int level>
void playTableAt(Game& game) {
  playBreakfastTable(game, Scene33::commonerChoice, level);
}

template <int level>
void playHallAt(Game& game) {
  playDiningHall(game, level);
}

void answerNo(Game& game) { playMemorial(game, false); }

// The cook started once the kitchen takes taps and its bird has been caught, and his bubble waited out for
// its achievement.
void watchTheCook(Game& game) {
  const auto scene = kitchenScene();
  ASSERT_TRUE(scene);
  tapThroughKitchenOpening(game, *scene);
  if (::testing::Test::HasFatalFailure()) return;
  catchBirdIfComing(game, *scene);
  if (::testing::Test::HasFatalFailure()) return;
  tapAt(game, Scene31::cookArea.center());
  ASSERT_TRUE(scene->cook()->isPlaying()) << "the tap missed the cook";
  ASSERT_TRUE(game.advanceUntil([&] { return playerStore().get(SOKey::achieve(15)) == true; }, 15))
      << "no achievement for the cook";
  takeRewards(game, 4);
}

// The kite flown off once the garden has come to rest, for its card.
void flyKite(Game& game) {
  const auto scene = gardenScene();
  ASSERT_TRUE(scene);
  ASSERT_TRUE(game.advanceUntil([&] { return !scene->outMove(); }, 3)) << "the garden does not settle";
  const Point at = centreOf(*scene->kite());
  game.tap(at.x, at.y);
  ASSERT_TRUE(scene->isFree()) << "the tap missed the kite";
  game.advanceSeconds(Scene44::kiteFlight + 0.05);
  takeRewards(game, 4);
  ASSERT_TRUE(game.advanceUntil([&] { return !game.find("cardPopUp"); }, 10)) << "the card stays";
}

Plays laterPlays(bool hard) {
  Plays plays;
  plays.before["scene31"] = watchTheCook;
  plays.before["scene44"] = flyKite;
  if (hard) {
    plays.instead["scene33"] = playTableAt<DishGame::HARD>;
  } else {
    plays.instead["scene32"] = playHallAt<MenuGame::EASY>;
    plays.instead["scene33"] = playTableAt<DishGame::EASY>;
    plays.instead["scene42"] = answerNo;
  }
  return plays;
}

// Past the last stop: the stage's Next, the ending cut-scene skipped once it lets the player, and the ending
// screen, which saves "end".
void playToTheEnding(Game& game) {
  game.next();
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_EQ(game.place(), "interlude") << "no ending cut-scene";
  game.skipInterlude();
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_EQ(game.place(), "endscene") << "no ending screen";
  EXPECT_EQ(playerStore().get("lastScene"), "end");
  EXPECT_EQ(playerStore().get("completedModules"), court) << "the opera is never counted";
  keepShot(game, "endscene");
}

const std::map<std::string, std::string> laterOpens{
    {"31map", "map 2>3"}, {"34", "module3 0"}, {"31", "module3 1"},    {"32", "module3 2"},
    {"33", "module3 3"},  {"41map", "map 3>4"}, {"41", "module4 0"},   {"42", "module4 1"},
    {"43", "module4 2"},  {"44", "module4 3"},  {"51map", "map 4>5"},  {"51", "module5 0"},
    {"52", "module5 1"},
};

// What the road adds once every scene is real, on the hard levels.
const Rewards laterHard{{14, 15, 17, 18, 19, 20, 21, 23, 26, 27, 29, 30},
                        {6, 7, 8, 9, 11, 13, 14, 15},
                        {6, 7, 8, 9, 10, 11, 12},
                        {"menugameNumStars", "menugamegameresult1", "dishgameNumStars", "dishgamegameresult1",
                         "operagameNumStars", "operagamegameresult1"}};

void expectTheGamesRecords(const Rewards& earned) {
  const std::vector<GameDataVO> games = DC::instance().getGameDatas();
  for (std::size_t index = 1; index < games.size(); ++index) {
    const std::string name = DC::gameNames[index];
    SCOPED_TRACE(name);
    const GameDataVO& data = games[index];
    if (earned.records.contains(name + "gameresult0") || earned.records.contains(name + "gameresult1")) {
      EXPECT_TRUE(data.isOpend);
    }
    for (const int level : {0, 1}) {
      const Json stored = playerStore().get(name + "gameresult" + std::to_string(level));
      const std::string& shown = level == 0 ? data.resultEasy : data.resultHard;
      if (stored.is_null()) {
        EXPECT_EQ(shown, "0");
      } else {
        EXPECT_EQ(shown, stored.dump());
      }
    }
    if (earned.records.contains(name + "NumStars")) {
      EXPECT_EQ(Json(data.numStars), playerStore().get(name + "NumStars"));
      EXPECT_GE(data.numStars, 1);
    }
  }
}

TEST(RunThroughLater, TheHardLevelsOnAWideScreenEarnWhatEachSceneGivesAndEveryCodeResumes) {
  std::map<std::string, std::unique_ptr<TempFolder>> saves;
  std::vector<std::string> codes;
  {
    Game game(morningSaves(), {.size = {1280, 800}});
    Watch watch(game);
    const Road run = playRoad(game, watch, laterRoad(), laterPlays(true));
    if (HasFatalFailure()) return;
    Rewards expected = morning;
    expected += expectedOf(run, laterRoad());
    EXPECT_EQ(run.earned, expected);
    if (run.standIns.empty()) {
      Rewards all = morning;
      all += laterHard;
      EXPECT_EQ(run.earned, all);
    }
    expectTheGamesRecords(run.earned);
    playToTheEnding(game);
    codes = watch.codes;
    saves = std::move(watch.saves);
  }
  // The map leaves its code cut to "31" as it closes, before the opening walk saves its own.
  EXPECT_THAT(codes, ElementsAre("31map", "31", "34", "32", "33", "41map", "41", "42", "43", "44", "51map", "51",
                                 "52", "end"));
  saves.erase("end");
  expectEachCodeResumes(saves, laterOpens, {1280, 800});
}

// Another seed, the easy levels and "no" at the memorials: the easy rewards in place of the hard ones, and
// neither the second memorial's card nor its achievement.
TEST(RunThroughLater, AnotherSeedOnTheEasyLevelsEarnsTheEasyRewards) {
  Game game(morningSaves(), {.size = {1280, 800}, .seed = 5});
  Watch watch(game);
  std::vector<Stop> stops = laterRoad();
  for (Stop& stop : stops) {
    const std::string code = stop.code;
    if (code == "32") stop.adds = {{16}, {}, {7}, {"menugamegameresult0"}};
    if (code == "33") stop.adds.records = {"dishgamegameresult0"};
    if (code == "42") stop.adds = {{}, {8}, {10}, {}};
    if (code == "52") stop.adds = {{27, 28, 30}, {10}, {12}, {"operagamegameresult0"}};
  }
  const Road run = playRoad(game, watch, stops, laterPlays(false));
  if (HasFatalFailure()) return;
  Rewards expected = morning;
  expected += expectedOf(run, stops);
  EXPECT_EQ(run.earned, expected);
  for (const int achievement : {17, 23, 29}) EXPECT_FALSE(run.earned.achievements.contains(achievement));
  for (const int card : {6, 11, 13}) EXPECT_FALSE(run.earned.cards.contains(card));
  expectTheGamesRecords(run.earned);
}

// On a screen of the design's size the top bar is hidden as the kitchen and the breakfast table start, and
// in no other scene of the road.
TEST(RunThroughLater, OnAScreenOfTheDesignsSizeOnlyTheKitchenAndTheTableHideTheTopBar) {
  Game game(morningSaves());
  Watch watch(game);
  const Road run = playRoad(game, watch, laterRoad(), laterPlays(true));
  if (HasFatalFailure()) return;
  for (const auto& [scene, shown] : run.barShown) {
    SCOPED_TRACE(scene);
    if (run.standIns.contains(scene)) continue;
    EXPECT_EQ(shown, scene != "scene31" && scene != "scene33");
  }
  EXPECT_EQ(run.barShown.size(), 10u);
}

// The game centre's folders: each of the three games plays to its result with the run's helpers, keeps its
// records under the scene's keys, and the mask game hears no curtain command from the centre.
TEST(RunThroughLater, TheGameCentresFoldersPlayEachGameToItsResultUnderTheScenesKeys) {
  Game game({{"lastScene", "44"}, {"menugame", true}, {"dishgame", true}, {"operagame", true}},
            {.size = {1280, 800}});
  game.start();
  ASSERT_TRUE(game.advanceUntil([&] { return game.place() == "module4 3"; }, 20));
  const std::vector<std::pair<int, std::string>> games{{1, "menugame"}, {2, "dishgame"}, {3, "operagame"}};
  for (const auto& [index, name] : games) {
    SCOPED_TRACE(name);
    const Rewards before = rewardsNow();
    openGameCentre(game);
    ASSERT_TRUE(tapTile(game, index));
    const auto scene = startCentreGame(game);
    ASSERT_TRUE(scene);
    const Ref<DurvanGame> played = scene->game();
    EXPECT_TRUE(played->fromCenter);
    if (const auto opera = std::dynamic_pointer_cast<OperaGame>(played)) {
      EXPECT_FALSE(opera->onOperaSwitch) << "the centre has no curtains";
    }
    playCentreGame(game, *scene);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(played->isWin());
    closeCentreGame(game);
    if (HasFatalFailure()) return;
    EXPECT_EQ(added(before, rewardsNow()).records, std::set<std::string>{name + "gameresult0"});
  }
}

}  // namespace
}  // namespace app
