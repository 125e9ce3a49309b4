#pragma once

// The day's two roads, as the run-throughs play them: the morning, from the first map to the map bound for
// breakfast, and the rest, from there through the breakfast, the court and garden and the opera to the ending.
// Each is a table of stops with what each scene earns, and the ways a player goes through its scenes besides
// their play helpers.

#include "app/controllers/DC.h"
#include "app/models/PosVO.h"
#include "app/models/SOKey.h"
#include "app/views/module3/scene32/MenuGame.h"
#include "app/views/module3/scene33/DishGame.h"
#include "tests/app/Archery.h"
#include "tests/app/Dishes.h"
#include "tests/app/Game.h"
#include "tests/app/Road.h"

namespace app::road {

// "completedModules" once each module has been handed over.
inline const Json noneDone, risingDone = Json::array({-1, 0}), archeryDone = Json::array({-1, 0, 1}),
                            studyDone = Json::array({-1, 0, 1, 2}), breakfastDone = Json::array({-1, 0, 1, 2, 3}),
                            courtDone = Json::array({-1, 0, 1, 2, 3, 4});

inline const std::vector<Stop>& morningRoad() {
  static const std::vector<Stop> stops{
      {"map -1>0", "11map", {}, noneDone},
      {"module1 0", "11", {{0, 1}, {}, {0}, {}}, noneDone},
      {"module1 1", "12", {{2}, {0}, {}, {}}, noneDone, true},
      {"module1 2", "13", {{3}, {1, 2}, {1}, {}}, noneDone},
      {"module1 3", "14", {}, noneDone},
      {"map 0>1", "61map", {}, risingDone},
      {"module6 0", "61", {{}, {16, 17, 18}, {2}, {}}, risingDone},
      {"module6 1", "62", {{4}, {}, {3}, {"archergameNumStars", "archergamegameresult1"}}, risingDone},
      {"map 1>2", "21map", {}, archeryDone},
      {"module2 0", "21", {{6, 7}, {3}, {4}, {}}, archeryDone, true},
      // The study hides the bar too, but closing the handbook that its water pot opens shows it again.
      {"module2 1", "22", {{10, 11, 12, 13}, {5, 12}, {5}, {}}, archeryDone},
      {"map 2>3", "31map", {}, studyDone},
  };
  return stops;
}

// The rear hall explored before its bedroom is found: its bird caught unless it has been, every wrong window and the hall's
// three places tapped, so that exploring is earned too.
inline void exploreRearHall(Game& game) {
  const auto scene = rearHall();
  ASSERT_TRUE(scene);
  waitForSearch(game, *scene);
  if (::testing::Test::HasFatalFailure()) return;
  catchBirdIfComing(game, *scene);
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
inline const std::map<std::string, Game::ScenePlay>& extras() {
  static const std::map<std::string, Game::ScenePlay> before{{"scene11", exploreRearHall}};
  return before;
}

// The archery ground on the hard level: its bird caught, the bow tapped once the lion has set the task, three
// tens, and the results closed.
inline void playGroundOnHard(Game& game) {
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
inline const std::map<std::string, Game::ScenePlay>& ownPlays() {
  static const std::map<std::string, Game::ScenePlay> plays{{"scene62", playGroundOnHard}};
  return plays;
}

// The morning's own ways through its scenes, and what its seed drew: the rear hall's bedroom window and
// the robe the lion asks for.
inline const Plays& morningPlays() {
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

// All that the morning earns, once every scene is real.
inline const Rewards morning{{0, 1, 2, 3, 4, 6, 7, 10, 11, 12, 13},
                      {0, 1, 2, 3, 5, 12, 16, 17, 18},
                      {0, 1, 2, 3, 4, 5},
                      {"archergameNumStars", "archergamegameresult1"}};


// The store as the morning leaves it on the map bound for breakfast: its rewards, the archery game opened with
// its record, and the first card and achievement seen.
inline Json::object_t morningSaves() {
  Json::object_t save{{"lastScene", "31map"},         {"completedModules", studyDone}, {"archergame", true},
                      {"archergameNumStars", 3},        {"archergamegameresult1", 270},  {"firstCard", true},
                      {"isFirstAchieve", true}};
  for (const int n : morning.achievements) save[std::to_string(n) + "_achieve"] = true;
  for (const int id : morning.cards) save["collection_card_" + std::to_string(id) + "collected"] = true;
  for (const int n : morning.birds) save["birdCatched" + std::to_string(n)] = true;
  return save;
}

inline const std::set<std::string> menuRecord{"menugameNumStars", "menugamegameresult1"},
    dishRecord{"dishgameNumStars", "dishgamegameresult1"}, operaRecord{"operagameNumStars", "operagamegameresult1"};

// The hard levels, both boards of the memorials and the commoner's reward. The thirteenth bird, caught on the
// stage, grants 30.
inline const std::vector<Stop>& laterRoad() {
  static const std::vector<Stop> stops{
      {"map 2>3", "31map", {}, studyDone},
      {"module3 0", "34", {}, studyDone},
      {"module3 1", "31", {{14, 15}, {}, {6}, {}}, studyDone, true},
      {"module3 2", "32", {{17}, {6}, {7}, menuRecord}, studyDone},
      {"module3 3", "33", {{18, 19, 20}, {7}, {8}, dishRecord}, studyDone, true},
      {"map 3>4", "41map", {}, breakfastDone},
      {"module4 0", "41", {{21}, {9}, {9}, {}}, breakfastDone},
      {"module4 1", "42", {{23}, {8, 13}, {10}, {}}, breakfastDone},
      {"module4 2", "43", {}, breakfastDone},
      {"module4 3", "44", {{}, {15}, {}, {}}, breakfastDone},
      {"map 4>5", "51map", {}, courtDone},
      {"module5 0", "51", {{26}, {14}, {11}, {}}, courtDone},
      {"module5 1", "52", {{27, 29, 30}, {11}, {12}, operaRecord}, courtDone},
  };
  return stops;
}

// The breakfast table with the dish game won on `level`.
template <int level>
inline void playTableAt(Game& game) {
  playBreakfastTable(game, Scene33::commonerChoice, level);
}

template <int level>
inline void playHallAt(Game& game) {
  playDiningHall(game, level);
}

inline void answerNo(Game& game) { playMemorial(game, false); }

// The cook started once the kitchen takes taps and its bird has been caught, and his bubble waited out for
// its achievement.
inline void watchTheCook(Game& game) {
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
inline void flyKite(Game& game) {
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

inline Plays laterPlays(bool hard) {
  Plays plays;
  plays.before["scene31"] = watchTheCook;
  plays.before["scene44"] = flyKite;
  if (hard) {
    plays.instead["scene33"] = playTableAt<DishGame::HARD>;
  } else {
    plays.instead["scene32"] = playHallAt<MenuGame::EASY>;
    plays.instead["scene33"] = playTableAt<DishGame::EASY>;
    plays.instead["scene42"] = answerNo;
    plays.instead["scene52"] = [](Game& game) { playOpera(game, OperaGame::EASY); };
  }
  return plays;
}

// Past the last stop: the stage's Next, the ending cut-scene skipped once it lets the player, and the ending
// screen, which saves "end".
inline void playToTheEnding(Game& game) {
  game.next();
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_EQ(game.place(), "interlude") << "no ending cut-scene";
  game.skipInterlude();
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_EQ(game.place(), "endscene") << "no ending screen";
  EXPECT_EQ(playerStore().get("lastScene"), "end");
  EXPECT_EQ(playerStore().get("completedModules"), courtDone) << "the opera is never counted";
  keepShot(game, "endscene");
}

inline const std::map<std::string, std::string> laterOpens{
    {"31map", "map 2>3"}, {"34", "module3 0"}, {"31", "module3 1"},    {"32", "module3 2"},
    {"33", "module3 3"},  {"41map", "map 3>4"}, {"41", "module4 0"},   {"42", "module4 1"},
    {"43", "module4 2"},  {"44", "module4 3"},  {"51map", "map 4>5"},  {"51", "module5 0"},
    {"52", "module5 1"},
};

// What the road adds once every scene is real, on the hard levels.
inline const Rewards laterHard{{14, 15, 17, 18, 19, 20, 21, 23, 26, 27, 29, 30},
                        {6, 7, 8, 9, 11, 13, 14, 15},
                        {6, 7, 8, 9, 10, 11, 12},
                        {"menugameNumStars", "menugamegameresult1", "dishgameNumStars", "dishgamegameresult1",
                         "operagameNumStars", "operagamegameresult1"}};

// The four scored games as the game centre reads them: opened once played, and their records and stars as
// stored.
inline void expectTheGamesRecords(const Rewards& earned) {
  const std::vector<GameDataVO> games = DC::instance().getGameDatas();
  for (std::size_t index = 0; index < games.size(); ++index) {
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

}  // namespace app::road
