#include "tests/app/Day.h"
#include "tests/app/Game.h"
#include "tests/app/GameCentre.h"

// The rest of the day played as one player plays it: from the map bound for breakfast through the breakfast,
// the court and garden and the opera to the ending, with what each scene earns, and where a new app goes on
// from the saves left on the way.
namespace app {
namespace {

using namespace road;

TEST(RunThroughLater, TheHardLevelsOnAWideScreenEarnWhatEachSceneGivesAndEveryCodeResumes) {
  std::map<std::string, std::unique_ptr<TempFolder>> saves;
  std::vector<std::string> codes;
  {
    Game game(morningSaves(), {.size = {1280, 800}});
    Watch watch(game);
    game.start();
    const Road run = playRoad(game, watch, laterRoad(), laterPlays(true));
    if (HasFatalFailure()) return;
    EXPECT_EQ(expectedOf(laterRoad()), laterHard) << "the table's rows";
    Rewards all = morning;
    all += laterHard;
    EXPECT_EQ(run.earned, all);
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
  game.start();
  const Road run = playRoad(game, watch, stops, laterPlays(false));
  if (HasFatalFailure()) return;
  Rewards expected = morning;
  expected += expectedOf(stops);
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
  game.start();
  const Road run = playRoad(game, watch, laterRoad(), laterPlays(true));
  if (HasFatalFailure()) return;
  for (const auto& [scene, shown] : run.barShown) {
    SCOPED_TRACE(scene);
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
