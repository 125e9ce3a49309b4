#include <cstdlib>
#include <filesystem>

#include "app/controllers/Zhuge.h"
#include "app/models/SOKey.h"
#include "app/views/global/TopBar.h"
#include "engine/assets/AssetStore.h"
#include "engine/ui/PopUpManager.h"
#include "tests/app/Game.h"

namespace app {
namespace {

Json::object_t at(const char* code, Json::object_t more = {}) {
  more["lastScene"] = code;
  return more;
}

int countNamed(const Sprite& parent, const std::string& name) {
  return static_cast<int>(std::ranges::count(parent.children(), name, [](const auto& child) { return child->name(); }));
}

std::vector<std::string> soundsSince(Game& game, std::size_t from) {
  std::vector<std::string> names;
  for (std::size_t i = from; i < game.sounds().played().size(); ++i) names.push_back(game.sounds().played()[i].name);
  return names;
}

int stayTimes(Game& game, const std::string& name) {
  return static_cast<int>(std::ranges::count_if(game.analytics().calls, [&](const std::vector<std::string>& call) {
    return call.size() == 3 && call[1] == "stayTime" && call[2].find("\"" + name + "\"") != std::string::npos;
  }));
}

TEST(GameCentreRecords, TheTimedGamesTicksShowAsATimeAndNoneStaysZero) {
  struct Case {
    int game;
    const char* record;
    const char* shown;
  };
  for (const auto& [index, record, shown] : std::vector<Case>{{1, "1234", "00:41:04"},
                                                              {1, "0", "0"},
                                                              {1, "59", "00:01:29"},
                                                              {1, "108000", "59:59:00"},
                                                              {1, "12x", "12x"},
                                                              {0, "1234", "1234"},
                                                              {3, "0", "0"}}) {
    EXPECT_EQ(W_Game::resultText(index, record), shown) << index << " " << record;
  }
  // The game's own clock reads the same.
  EXPECT_EQ(DurvanGame::formatTime(1234), "00:41:04");
}

// A player who has met only the archery game: one open tile, three locked ones that take no touches.
TEST(GameCentre, OnlyTheGamesMetAreOpenAndTheLockedTilesTakeNoTouches) {
  Game game(at("13", {{"archergame", true}}));
  game.start();
  ASSERT_TRUE(game.advanceUntil([&] { return game.place() == "module1 2"; }, 20));
  const auto centre = openGameCentre(game);
  ASSERT_TRUE(centre);
  ASSERT_EQ(centre->tiles().size(), 4u);
  const std::vector<Point> corners{{55, 120}, {525, 120}, {55, 390}, {525, 390}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("tile " + std::to_string(i));
    const auto& tile = *centre->tiles()[static_cast<std::size_t>(i)];
    EXPECT_EQ(Point(tile.x(), tile.y()), corners[static_cast<std::size_t>(i)]);
    EXPECT_EQ(tile.touchable(), i == 0);
    EXPECT_EQ(countNamed(tile, "lockCover") + countNamed(tile, "lock"), i == 0 ? 0 : 2);
    EXPECT_EQ(countNamed(tile, "starGray"), 3);
    if (i == 0) continue;
    EXPECT_FALSE(tapTile(game, i)) << "a locked tile opens its window";
    EXPECT_FALSE(centre->window());
  }
  const auto window = tapTile(game, 0);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->title()->text(), "百步穿杨");
  EXPECT_EQ(window->easy()->text(), "简单模式： 0");
  EXPECT_EQ(window->hard()->text(), "困难模式： 0");
  // Slid in to the middle of the design space, under the pop-ups' dimming.
  EXPECT_EQ(window->x(), std::floor((1024 - window->width()) / 2));
  EXPECT_EQ(window->y(), std::floor((768 - window->height()) / 2));
  closeGameWindow(game);
  EXPECT_EQ(window->x(), 1024);
  game.closeBook();
}

// The window is made once: the same tile again shows it as it was, another tile its own record.
TEST(GameCentre, TheSameTileTwiceShowsTheWindowUnchangedAndAnotherTileItsOwnRecord) {
  Game game(at("13", {{"archergame", true},
                      {"archergamegameresult1", 100},
                      {"archergameNumStars", 2},
                      {"menugame", true},
                      {"menugamegameresult0", 1234},
                      {"menugameNumStars", 1}}));
  game.start();
  ASSERT_TRUE(game.advanceUntil([&] { return game.place() == "module1 2"; }, 20));
  const auto centre = openGameCentre(game);
  ASSERT_TRUE(centre);
  EXPECT_EQ(countNamed(*centre->tiles()[0], "starRed"), 2);
  EXPECT_EQ(countNamed(*centre->tiles()[1], "starRed"), 1);

  const auto first = tapTile(game, 0);
  ASSERT_TRUE(first);
  const std::vector<Ref<DisplayObject>> shown(first->children().begin(), first->children().end());
  EXPECT_EQ(first->hard()->text(), "困难模式： 100");
  EXPECT_EQ(countNamed(*first, "starRed"), 2);
  closeGameWindow(game);
  const auto again = tapTile(game, 0);
  EXPECT_EQ(again, first);
  EXPECT_EQ(std::vector<Ref<DisplayObject>>(again->children().begin(), again->children().end()), shown);

  closeGameWindow(game);
  const auto other = tapTile(game, 1);
  ASSERT_EQ(other, first);
  EXPECT_EQ(other->title()->text(), "吉祥菜名");
  EXPECT_EQ(other->easy()->text(), "简单模式： 00:41:04");
  EXPECT_EQ(other->hard()->text(), "困难模式： 0");
  EXPECT_EQ(countNamed(*other, "starRed"), 1);
  EXPECT_EQ(countNamed(*other, "starGray"), 2);
  // The buttons stay above what the record changed.
  EXPECT_EQ(other->getChildIndex(other->closeButton()), other->numChildren() - 1);
  closeGameWindow(game);
  game.closeBook();
}

// From the dressing scene, after its end: the game centre's archery game played to a win and closed. The
// player is back in the scene as it was, and the next opening shows the new record.
TEST(GameCentre, AGameReplayedFromTheUserCentreLeavesThePlayerBackInTheScene) {
  Zhuge::supportedForTests = true;
  Game game(at("12", {{"archergame", true}}));
  game.start();
  ASSERT_TRUE(game.advanceUntil([&] { return game.place() == "module1 1"; }, 20));
  game.finishScene();
  ASSERT_TRUE(game.find("module1/next")) << "no Next";
  const auto scene = MC::instance().currentModule->crtScene;
  const std::string music = *SoundAssets::crtBGM;

  ASSERT_TRUE(openGameCentre(game));
  const auto window = tapTile(game, 0);
  ASSERT_TRUE(window);
  game.files().setLatency("assets/games/game62", 0.5);
  game.tap("w_game/start");
  // The books close at once; the game scene comes on the next frame, above every layer.
  EXPECT_EQ(BooksManager::state(), BooksManager::State::closed);
  EXPECT_TRUE(window->disposed());
  const double slidAt = window->x();
  ASSERT_TRUE(game.advanceUntil([] { return GameScene::current() != nullptr; }, 1));
  const auto played = GameScene::current();
  EXPECT_EQ(played->name(), "gamescene");
  EXPECT_EQ(game.saved("userdata0", "lastScene"), "12") << "the game scene writes no resume code";
  const auto& main = MC::instance().main;
  EXPECT_GT(main->getChildIndex(played), main->getChildIndex(game.find("topBarLayer")));
  EXPECT_TRUE(played->loading());
  EXPECT_TRUE(played->spinner() && played->spinner()->stage()) << "no spinner while the folder loads";
  int callbacks = 0;
  played->playedCallBack = unowned([&] { ++callbacks; });

  ASSERT_TRUE(game.advanceUntil([&] { return played->game() != nullptr; }, 5));
  EXPECT_FALSE(played->spinner());
  EXPECT_TRUE(played->game()->fromCenter);
  EXPECT_EQ(played->game()->name(), "archergame");
  // The window's slide, its target disposed with the books, moved nothing and removed nothing.
  EXPECT_EQ(window->x(), slidAt);
  EXPECT_FALSE(PopUpManager::current().isPopUp(window.get()));

  playCentreGame(game, *played);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(played->game()->isWin());
  closeCentreGame(game);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(played->disposed());
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(stayTimes(game, "gamescene"), 1);

  EXPECT_EQ(BooksManager::state(), BooksManager::State::closed);
  EXPECT_TRUE(TopBar::instance().visible());
  EXPECT_TRUE(MC::instance().topBarLayer->visible());
  EXPECT_EQ(MC::instance().currentModule->crtScene, scene);
  EXPECT_EQ(*SoundAssets::crtBGM, music);
  EXPECT_THAT(game.sounds().sounding(), ::testing::Contains(music));
  // Bubbles that name no parent go to the scene again.
  EXPECT_EQ(Prompt::parent->lock(), scene);
  const auto bubble = Prompt::showTXT(300, 300, "又回到这里了");
  ASSERT_TRUE(bubble);
  EXPECT_EQ(bubble->DisplayObject::parent(), scene.get());

  // The record and the stars show at the next opening.
  const auto centre = openGameCentre(game);
  ASSERT_TRUE(centre);
  EXPECT_EQ(countNamed(*centre->tiles()[0], "starRed"), 2);
  const auto again = tapTile(game, 0);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->hard()->text(), "困难模式： 100");
  closeGameWindow(game);
  game.closeBook();
  // And the scene's Next leads on.
  game.advanceSeconds(3);
  game.next();
  EXPECT_EQ(game.place(), "module1 2");
}

// Two restarts leave two emptied games in the scene, which take no touches and play nothing; the close of the
// third takes all three away, with the music from before the first.
TEST(GameCentre, RestartsLeaveEmptiedGamesThatGoWithTheSceneAndTheMusicComesBack) {
  Game game(at("13", {{"archergame", true}}));
  game.start();
  ASSERT_TRUE(game.advanceUntil([&] { return game.place() == "module1 2"; }, 20));
  const std::string music = *SoundAssets::crtBGM;
  openGameCentre(game);
  ASSERT_TRUE(tapTile(game, 0));
  const auto scene = startCentreGame(game);
  ASSERT_TRUE(scene);
  std::vector<Weak<DurvanGame>> built{scene->game()};
  const auto store = scene->game()->assetManager;
  for (int restart = 0; restart < 2; ++restart) {
    const auto archer = std::dynamic_pointer_cast<ArcherGame>(scene->game());
    ASSERT_TRUE(archer);
    game.advanceSeconds(0.6);
    playRide(game, *archer, ArcherGame::HARD, {});
    waitForResultButtons(game);
    game.tap("archergame/restart");
    ASSERT_TRUE(game.advanceUntil([&] { return scene->game() != archer; }, 3)) << "no restart";
    built.emplace_back(scene->game());
    EXPECT_EQ(scene->game()->assetManager, store) << "the same store";
    EXPECT_EQ(*SoundAssets::crtBGM, "gameBGM");
  }
  const auto emptied = scene->emptied();
  ASSERT_EQ(emptied.size(), 2u);
  for (const auto& gone : emptied) {
    EXPECT_FALSE(gone->disposed());
    EXPECT_EQ(gone->numChildren(), 0);
    EXPECT_FALSE(gone->touchable());
  }
  EXPECT_EQ(scene->getChildIndex(scene->game()), scene->numChildren() - 1);
  EXPECT_TRUE(store->hasTexture("sky")) << "the store the running game needs";

  // The third game waits on its level page: nothing sounds meanwhile, and taps reach it alone.
  const std::size_t before = game.sounds().played().size();
  game.advanceSeconds(8);
  EXPECT_THAT(soundsSince(game, before), ::testing::IsEmpty());
  game.tap("archergame/levelPage/simple");
  EXPECT_EQ(std::dynamic_pointer_cast<ArcherGame>(scene->game())->level(), ArcherGame::EASY);

  closeCentreGame(game);
  ASSERT_FALSE(HasFatalFailure());
  for (const auto& weak : built) {
    const auto gone = weak.lock();
    EXPECT_TRUE(!gone || gone->disposed());
  }
  EXPECT_EQ(*SoundAssets::crtBGM, music);
  EXPECT_THAT(game.sounds().sounding(), ::testing::Contains(music));
  // The first purge emptied the store; the later ones find it empty, and nothing asked it for a picture since.
  EXPECT_FALSE(store->hasTexture("sky"));
  const auto textures = game.runtime().counters().textures.textures;
  store->purge();
  EXPECT_EQ(game.runtime().counters().textures.textures, textures);
  EXPECT_EQ(*SoundAssets::crtBGM, music);
}

// Each game of the centre comes up with its own pictures and goes by its close.
TEST(GameCentre, EachOfTheFourGamesOpensAndCloses) {
  Game game(at("13", {{"archergame", true}, {"menugame", true}, {"dishgame", true}, {"operagame", true}}));
  game.start();
  ASSERT_TRUE(game.advanceUntil([&] { return game.place() == "module1 2"; }, 20));
  const std::vector<std::string> names{"archergame", "menugame", "dishgame", "operagame"};
  for (int index = 0; index < GameScene::numGames; ++index) {
    SCOPED_TRACE(names[static_cast<std::size_t>(index)]);
    openGameCentre(game);
    ASSERT_TRUE(tapTile(game, index));
    const auto scene = startCentreGame(game);
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->gameIndex(), index);
    EXPECT_EQ(scene->game()->name(), names[static_cast<std::size_t>(index)]);
    EXPECT_TRUE(scene->game()->fromCenter);
    closeCentreGame(game);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(GameScene::current());
    EXPECT_EQ(BooksManager::state(), BooksManager::State::closed);
    EXPECT_TRUE(TopBar::instance().visible());
  }
}

// A folder that hangs: after its time the scene goes, and the player is back with the bars.
TEST(GameCentre, AFolderThatDoesNotLoadGivesUpAfterItsTime) {
  Game game(at("13", {{"dishgame", true}}));
  game.start();
  ASSERT_TRUE(game.advanceUntil([&] { return game.place() == "module1 2"; }, 20));
  game.files().setLatency("assets/games/game23", 1000);
  openGameCentre(game);
  ASSERT_TRUE(tapTile(game, 2));
  game.tap("w_game/start");
  ASSERT_TRUE(game.advanceUntil([] { return GameScene::current() != nullptr; }, 1));
  const Weak<GameScene> scene = GameScene::current();
  game.advanceSeconds(GameScene::loadLimit - 1);
  ASSERT_TRUE(scene.lock()) << "gone before its time";
  EXPECT_TRUE(scene.lock()->spinner()->stage());
  game.advanceSeconds(1.5);
  EXPECT_FALSE(scene.lock() && scene.lock()->stage());
  EXPECT_FALSE(GameScene::current());
  EXPECT_FALSE(game.find("gameLoading"));
  EXPECT_EQ(BooksManager::state(), BooksManager::State::closed);
  EXPECT_TRUE(TopBar::instance().visible());
  // The player goes on as before: the user centre opens again.
  EXPECT_TRUE(openGameCentre(game));
  game.closeBook();
}

// A module change or a restart while a game is up (or on its way) takes the scene away with its game; its
// disposal runs, its callback does not.
TEST(GameCentre, AModuleChangeOrARestartTakesTheGameSceneAway) {
  enum class Leave { Module, Restart, ModuleBeforeItComes };
  for (const Leave leave : {Leave::Module, Leave::Restart, Leave::ModuleBeforeItComes}) {
    SCOPED_TRACE(static_cast<int>(leave));
    Zhuge::supportedForTests = true;
    Game game(at("13", {{"archergame", true}}));
    game.start();
    ASSERT_TRUE(game.advanceUntil([&] { return game.place() == "module1 2"; }, 20));
    openGameCentre(game);
    ASSERT_TRUE(tapTile(game, 0));
    if (leave == Leave::ModuleBeforeItComes) {
      game.tap("w_game/start");
      MC::instance().gotoModule(3);
      game.advanceSeconds(1);
      EXPECT_FALSE(GameScene::current());
      EXPECT_FALSE(game.find("gamescene"));
      continue;
    }
    const auto scene = startCentreGame(game);
    ASSERT_TRUE(scene);
    const auto store = scene->game()->assetManager;
    int callbacks = 0;
    scene->playedCallBack = unowned([&] { ++callbacks; });
    if (leave == Leave::Module) {
      MC::instance().gotoModule(3);
    } else {
      MC::instance().restart();
    }
    game.advanceSeconds(1);
    EXPECT_TRUE(scene->disposed());
    EXPECT_FALSE(scene->parent());
    EXPECT_FALSE(GameScene::current());
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(store->hasTexture("sky"));
    EXPECT_EQ(stayTimes(game, "gamescene"), 1);
    EXPECT_NE(Prompt::parent->lock(), scene);
  }
}

TEST(GameCentre, ScreenshotsOfTheTilesAndOfAWindow) {
  Game game(at("13", {{"archergame", true},
                      {"archergamegameresult1", 100},
                      {"archergameNumStars", 2},
                      {"menugame", true},
                      {"menugamegameresult0", 1234},
                      {"menugameNumStars", 1}}),
            {.size = {1024, 768}, .renderer = RendererKind::Software});
  game.start();
  ASSERT_TRUE(game.advanceUntil([&] { return game.place() == "module1 2"; }, 20));
  const char* folder = std::getenv("BOOKS_SCREENSHOTS");
  const std::filesystem::path to(folder ? folder : ::testing::TempDir());
  ASSERT_TRUE(openGameCentre(game));
  game.screenshot(to / "game_centre.png");
  ASSERT_TRUE(tapTile(game, 1));
  game.screenshot(to / "game_window.png");
  closeGameWindow(game);
  game.closeBook();
}

}  // namespace
}  // namespace app
