#pragma once

// The whole day as a new player plays it, from the logo to the module menu and the opera once more: the
// first-run guide, the six modules with both books, the game centre and the board on the way, the ending, and
// the stage again from the menu. The whole-day test and the frame benchmark play it alike.

#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/views/global/books/handbook/Handbook.h"
#include "app/views/global/books/userCenter/UserCenter.h"
#include "app/views/global/map/Map.h"
#include "app/views/module1/Clock.h"
#include "app/views/module3/scene32/MenuGame.h"
#include "app/views/module3/scene33/DishGame.h"
#include "app/views/module5/scene52/OperaGame.h"
#include "engine/core/LocalTime.h"
#include "tests/app/Achievements.h"
#include "tests/app/Catalogue.h"
#include "tests/app/Day.h"
#include "tests/app/Game.h"
#include "tests/app/GameCentre.h"

namespace app::road {

// Until the top bar takes taps, or a failure that says what covers it.
inline void expectTopBarFree(Game& game) {
  ASSERT_TRUE(waitForTopBar(game)) << "the top bar takes no taps: " << whatCovers(game.find("ribbon"));
}

// Until the open handbook has settled, then that it shows that spread of that tab.
inline void expectSpread(Game& game, const Handbook& book, int tab, int spread) {
  EXPECT_TRUE(game.advanceUntil([&] { return settled(book); }, PictureScreen::loadLimit + 5))
      << "the handbook never settles";
  const auto pages = std::dynamic_pointer_cast<PictureScreen>(book.activeScreen());
  ASSERT_TRUE(pages) << "no spread shows";
  EXPECT_EQ(std::pair(book.prevIndex, pages->crtPage()), std::pair(tab, spread));
}

// The open handbook's `tab` read through: chosen unless it shows, swiped back from the spread it shows to the
// first, then on to the last.
inline void readEverySpread(Game& game, Handbook& book, int tab) {
  if (book.prevIndex != tab) chooseTab(game, tab);
  const auto pages = [&] { return std::dynamic_pointer_cast<PictureScreen>(book.activeScreen()); };
  const auto settle = [&] { return game.advanceUntil([&] { return settled(book); }, PictureScreen::loadLimit + 5); };
  ASSERT_TRUE(settle() && pages()) << "tab " << tab << " shows no spread";
  for (const bool forward : {false, true}) {
    const int end = forward ? pages()->spreads() - 1 : 0;
    for (int turns = 0; pages()->crtPage() != end; ++turns) {
      ASSERT_LT(turns, 20) << "the book does not turn on";
      swipe(game, forward);
      ASSERT_TRUE(settle()) << "spread " << pages()->crtPage() << " never shows";
    }
  }
}

// The player's first bird caught, and the hint on its card tapped: the handbook opens at that bird's spread,
// and is closed.
inline void followTheFirstBird(Game& game) {
  const Ref<DurvanBird> flyer = tapBird(game);
  ASSERT_TRUE(flyer);
  // The card's holder, under the bird, holds the card's background, the card and the hint.
  const auto holder = std::dynamic_pointer_cast<Sprite>(flyer->getChildAt(0));
  const auto hint = holder && holder->numChildren() == 3 ? holder->getChildAt(2) : nullptr;
  ASSERT_TRUE(hint) << "the first bird's card shows no hint";
  const Point on = centreOf(*hint);
  game.tap(on.x, on.y);
  const auto book = std::dynamic_pointer_cast<Handbook>(game.waitForBook());
  ASSERT_TRUE(book) << "the hint opens no handbook";
  expectSpread(game, *book, Handbook::BIRDS, flyer->crtIndex);
  keepShot(game, "handbook-bird");
  game.closeBook();
}

// The rear hall with its bird followed into the handbook before it is explored.
inline void followTheBirdAndExplore(Game& game) {
  const auto scene = rearHall();
  ASSERT_TRUE(scene) << "not in the rear hall";
  waitForSearch(game, *scene);
  if (::testing::Test::HasFatalFailure()) return;
  followTheFirstBird(game);
  if (::testing::Test::HasFatalFailure()) return;
  exploreRearHall(game);
}

// The bedroom with its clock's link followed: the plaque solved unless it was, the clock set and the link on
// its panel tapped; its card taken, the handbook that follows it at the clock's relic closed, and the bird
// caught.
inline void playBedroomToItsRelic(Game& game) {
  const auto scene = bedroomReady(game);
  ASSERT_TRUE(scene);
  if (!scene->clock() && (scene->game() || !scene->gamePlayed())) {
    solveBedroomPlaque(game, *scene);
    takeRewards(game, 9);
  }
  if (!scene->clock()) game.tap(clockSpot.x, clockSpot.y);
  const auto clock = scene->clock();
  ASSERT_TRUE(clock) << "the clock did not open";
  if (!clock->ended) winClock(game, *clock);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(game.advanceUntil([&] { return clock->isWin(); }, 3)) << "no panel";
  game.advanceSeconds(0.6);
  game.tap(clockLink.x, clockLink.y);
  for (int step = 0; step < 40 && !game.find("handbook"); ++step) takeRewards(game, 0.25);
  const auto book = game.find<Handbook>("handbook");
  ASSERT_TRUE(book) << "the clock's link opens no handbook";
  expectSpread(game, *book, Handbook::RELICS, 0);
  keepShot(game, "handbook-relic");
  game.closeBook();
  takeRewards(game, 1);
  catchBirdIfComing(game, *scene);
}

// From the top bar of the scene shown: the handbook, at the scene's knowledge spread.
inline Ref<Handbook> openHandbookAtTheScene(Game& game) {
  const auto& module = MC::instance().currentModule;
  EXPECT_TRUE(module && module->crtScene) << "no scene";
  if (!module || !module->crtScene) return nullptr;
  const int spread = module->crtScene->crtKnowledgeIndex - 1;
  expectTopBarFree(game);
  if (::testing::Test::HasFatalFailure()) return nullptr;
  game.tapBarButton("bookButton");
  const auto book = std::dynamic_pointer_cast<Handbook>(game.waitForBook());
  EXPECT_TRUE(book) << "the book button opens no handbook";
  if (book) expectSpread(game, *book, Handbook::KNOWLEDGE, spread);
  return book;
}

// The greeting to its end, then the handbook from the top bar at its knowledge spread, every knowledge and
// relic spread read, which earns both of the handbook's achievements, and the book closed.
inline void greetThenReadTheHandbook(Game& game) {
  game.finishScene();
  if (::testing::Test::HasFatalFailure()) return;
  const auto book = openHandbookAtTheScene(game);
  ASSERT_TRUE(book);
  readEverySpread(game, *book, Handbook::KNOWLEDGE);
  if (::testing::Test::HasFatalFailure()) return;
  readEverySpread(game, *book, Handbook::RELICS);
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_EQ(playerStore().get(SOKey::achieve(31)), true) << "every knowledge spread read";
  EXPECT_EQ(playerStore().get(SOKey::achieve(32)), true) << "every relic spread read";
  keepShot(game, "handbook-relics");
  game.closeBook();
}

// On the map after the archery: once its task is given, the user centre from the top bar, its achievements
// and cards looked through; then the map's task is followed.
inline void lookThroughTheUserCentre(Game& game) {
  const auto map = game.find<Map>("map");
  ASSERT_TRUE(map) << "no map";
  ASSERT_TRUE(game.advanceUntil([&] { return map->touchable() && !LionMC::instance().p().lock(); }, 20))
      << "the map's task goes on";
  expectTopBarFree(game);
  if (::testing::Test::HasFatalFailure()) return;
  playUserCentre(game);
}

// The study to its end, then archery replayed from the game centre.
inline void studyThenReplayArchery(Game& game) {
  game.finishScene();
  if (::testing::Test::HasFatalFailure()) return;
  expectTopBarFree(game);
  if (::testing::Test::HasFatalFailure()) return;
  playGameCentre(game, 0);
}

// The dining hall's game won on the hard level, then the table tapped again and the game won on the easy one,
// until its achievement has come and the scene is over again.
inline void playHallOnBothLevels(Game& game) {
  playDiningHall(game, MenuGame::HARD);
  if (::testing::Test::HasFatalFailure()) return;
  const auto scene = diningHall();
  ASSERT_TRUE(scene);
  const auto menu = openDiningGame(game, *scene);
  ASSERT_TRUE(menu) << "the table opens no second game";
  playMenuGame(game, *menu, MenuGame::EASY, false);
  if (::testing::Test::HasFatalFailure()) return;
  closeGameWhenItCan(game, *menu);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(game.advanceUntil(
      [&] {
        tapWaitingReward(game);
        return playerStore().get(SOKey::achieve(16)) == true && !scene->game() && !game.find("scene32/cover");
      },
      20))
      << "the second game does not end the scene";
  takeRewards(game, 1);
}

// The memorials with a photo of the first board: the bird caught, the first memorial tapped, the board written
// on, photographed into the album and closed; then the rest as the scene's play helper plays it, "yes" to the
// question, so that the second board opens too.
inline void playMemorialWithAPhoto(Game& game) {
  const auto scene = memorialScene();
  ASSERT_TRUE(scene) << "not at the memorials";
  if (scene->boardCount() == 0) {
    ASSERT_TRUE(game.advanceUntil([&] { return scene->waiting() != nullptr; }, 20)) << "no memorial waits";
    catchBirdIfComing(game, *scene);
    if (::testing::Test::HasFatalFailure()) return;
    const Point at = centreOf(*scene->waiting());
    game.tap(at.x, at.y);
    waitForBoard(game);
    if (::testing::Test::HasFatalFailure()) return;
    write(game);
    if (::testing::Test::HasFatalFailure()) return;
    keepShot(game, "board");
    const std::size_t photos = albumPhotos(game).size();
    takePhoto(game);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_TRUE(game.advanceUntil([&] { return albumPhotos(game).size() == photos + 1; }, 3))
        << "no photo in the album";
    closeBoard(game);
    if (::testing::Test::HasFatalFailure()) return;
  }
  playMemorial(game, true);
}

// From the top bar: the user centre, turned to its achievements, and closed.
inline void turnToTheAchievements(Game& game) {
  expectTopBarFree(game);
  if (::testing::Test::HasFatalFailure()) return;
  game.tapBarButton("avatarButton");
  const auto book = std::dynamic_pointer_cast<UserCenter>(game.waitForBook());
  ASSERT_TRUE(book) << "the avatar opens no user centre";
  ASSERT_TRUE(game.advanceUntil([&] { return book->activeScreen() && !book->busy(); }, 5)) << "no tab";
  if (book->prevIndex == UserCenter::ACHIEVEMENTS) chooseTab(game, UserCenter::COLLECTION);
  chooseTab(game, UserCenter::ACHIEVEMENTS);
  game.advanceSeconds(0.6);
  keepShot(game, "usercentre-achievements");
  game.closeBook();
}

// The stage again, its mask game won on the easy level, then the user centre's achievements, whose turn grants
// the last one once every other is earned.
inline void playStageOnEasyThenTheAchievements(Game& game) {
  playOpera(game, OperaGame::EASY);
  if (::testing::Test::HasFatalFailure()) return;
  turnToTheAchievements(game);
}

// The day's road from the first task to the stage: the morning and the rest, with what the books, the second
// game in the dining hall and the game centre add.
inline const std::vector<Stop>& wholeDayRoad() {
  static const std::vector<Stop> stops = [] {
    std::vector<Stop> all(morningRoad().begin(), morningRoad().end() - 1);  // the rest begins where it ends
    all.insert(all.end(), laterRoad().begin(), laterRoad().end());
    for (Stop& stop : all) {
      // The sundial of the user centre that the guide shows has made the list already.
      if (stop.completed.is_null()) stop.completed = Json::array({-1});
      const std::string code = stop.code;
      if (code == "14") stop.adds.achievements = {31, 32};
      if (code == "32") {
        stop.adds.achievements.insert(16);
        stop.adds.records.insert("menugamegameresult0");
      }
    }
    return all;
  }();
  return stops;
}

inline const Plays& wholeDayPlays() {
  static const Plays plays = [] {
    Plays all = morningPlays();
    const Plays later = laterPlays(true);
    all.before.insert(later.before.begin(), later.before.end());
    all.instead.insert(later.instead.begin(), later.instead.end());
    all.before["scene11"] = followTheBirdAndExplore;
    all.before["map 1>2"] = lookThroughTheUserCentre;
    all.instead["scene13"] = playBedroomToItsRelic;
    all.instead["scene14"] = greetThenReadTheHandbook;
    all.instead["scene22"] = studyThenReplayArchery;
    all.instead["scene32"] = playHallOnBothLevels;
    all.instead["scene42"] = playMemorialWithAPhoto;
    return all;
  }();
  return plays;
}

// The stage once more, from the menu: the opera's hall, then the stage on the easy level and the achievements.
inline const std::vector<Stop>& encoreRoad() {
  static const std::vector<Stop> stops{
      {"module5 0", "51", {}, courtDone},
      {"module5 1", "52", {{28, 33}, {10}, {}, {"operagamegameresult0"}}, courtDone},
  };
  return stops;
}

inline const Plays& encorePlays() {
  static const Plays plays = [] {
    Plays encore;
    encore.instead["scene52"] = playStageOnEasyThenTheAchievements;
    return encore;
  }();
  return plays;
}

// Every code the day saves, and where a new app on the saves of that moment opens.
inline std::map<std::string, std::string> wholeDayOpens() {
  std::map<std::string, std::string> opens{
      {"11map", "map -1>0"}, {"11", "module1 0"},  {"12", "module1 1"}, {"13", "module1 2"},
      {"14", "module1 3"},   {"61map", "map 0>1"}, {"61", "module6 0"}, {"62", "module6 1"},
      {"21map", "map 1>2"},  {"21", "module2 0"},  {"22", "module2 1"}, {"end", "menu"},
  };
  opens.insert(laterOpens.begin(), laterOpens.end());
  return opens;
}

// What a run of the whole day found: the road to the stage, and the stage again from the menu.
struct WholeDay {
  Road road, encore;
};

// The start of a new player's day from a fresh data folder: the logo, the title and the intro, skipped; the
// first-run guide through both books and the player editor, to the map with the first task.
inline void startTheDay(Game& game) {
  game.start();
  EXPECT_EQ(game.place(), "guide");
  game.playGuide();
  if (::testing::Test::HasFatalFailure()) return;
  // The editor that the guide opens on the default player keeps its birthday, today, when confirmed.
  const std::optional<UserVO> player = SOService::instance().getUserInfo(0);
  EXPECT_TRUE(player && player->birthday == SOService::dateToString(today()));
  EXPECT_EQ(game.place(), "map -1>0");
}

// From the first task: the road to the stage; the ending cut-scene and screen, with a message; the module
// menu after the restart; and the opera module again from it.
inline WholeDay playTheDay(Game& game) {
  WholeDay day;
  day.road = playRoad(game, wholeDayRoad(), wholeDayPlays());
  if (::testing::Test::HasFatalFailure()) return day;
  playToTheEnding(game);
  if (::testing::Test::HasFatalFailure()) return day;
  game.finishEnding("皇上的一天真有意思，明天还来！");
  if (::testing::Test::HasFatalFailure()) return day;
  EXPECT_EQ(playerStore().get(SOKey::finished), true);
  EXPECT_TRUE(game.advanceUntil([&] { return game.place() == "menu"; }, 10)) << "the restart leads nowhere";
  if (game.place() != "menu") return day;
  game.waitForLion();
  keepShot(game, "menu");

  game.playStop(7);
  EXPECT_EQ(game.place(), "module5 -1");
  waitForNext(game);
  if (::testing::Test::HasFatalFailure()) return day;
  game.next();
  if (::testing::Test::HasFatalFailure()) return day;
  day.encore = playRoad(game, encoreRoad(), encorePlays());
  return day;
}

inline WholeDay playTheWholeDay(Game& game) {
  startTheDay(game);
  if (::testing::Test::HasFatalFailure()) return {};
  return playTheDay(game);
}

}  // namespace app::road
