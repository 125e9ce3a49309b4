/*
 * Three runs start from a save that holds just the resume code "11map" and go through the same two
 * helpers. The first helper starts the game and walks the stop table, with a Watch already hooked
 * to the frames; the second holds what was earned against the table's sum and the archery record.
 * The runs differ in screen size or seed, and the wide one also reopens the saves copied on the
 * way.
 */
#include "app/controllers/DC.h"
#include "tests/app/Day.h"
#include "tests/app/Game.h"

// The morning played as one player plays it: from the first map through rising, archery and study to the map
// bound for breakfast, with what each scene earns, and where a new app goes on from the saves left on the
// way.
namespace app {
namespace {

using namespace road;

Road playMorning(Game& game, Watch& watch) {
  game.start();
  return playRoad(game, watch, morningRoad(), morningPlays());
}

void expectTheMorning(const Road& run) {
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_EQ(expectedOf(morningRoad()), morning) << "the table's rows";
  EXPECT_EQ(run.earned, morning);
  const GameDataVO archery = DC::instance().getGameDatas()[0];
  EXPECT_TRUE(archery.isOpend);
  EXPECT_EQ(archery.resultEasy, "0");
  // The archery result is read through DC and from the raw store, and the two must agree.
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
    // The codes and folders must outlive this block, which ends the watch and its game before new
    // apps open the copies.
    codes = watch.codes;
    saves = std::move(watch.saves);
  }
  // The watch keeps a code once, when it is first seen, so this is also the order of play: module
  // 6 comes between modules 1 and 2.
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
  // Rewards hold the keys of records, not their values, so runs with different scores can still be
  // equal.
  EXPECT_EQ(runs[0].earned, runs[1].earned);
}

}  // namespace
}  // namespace app
