#include <cstdlib>
#include <filesystem>

#include "app/models/SOKey.h"
#include "app/views/components/DurvanStars.h"
#include "app/views/global/TailBar.h"
#include "app/views/global/TopBar.h"
#include "engine/display/MovieClip.h"
#include "tests/app/Scene33.h"

namespace app {
namespace {

const std::string hintKey = Scene33::HINT_KEY;

// Set BREAKFAST_SCREENSHOTS to a folder to keep the pictures.
void keep(Game& game, const char* name) {
  if (const char* folder = std::getenv("BREAKFAST_SCREENSHOTS")) game.screenshot(std::filesystem::path(folder) / name);
}

class Breakfast : public ::testing::Test {
 protected:
  // The game resumed at the breakfast table.
  void open(Json::object_t save = {}, engine::testing::DriverOptions options = {}) {
    save.emplace("lastScene", "33");
    save.emplace(SOKey::birdCatched(Scene33::BIRD), true);  // no bird across what is tested
    game.emplace(save, std::move(options));
    game->start();
    ASSERT_TRUE(game->advanceUntil([&] { return (scene = breakfastTable()) != nullptr; }, 10)) << "no table";
  }
  // ...and on until the pin answers.
  void atPin(Json::object_t save = {}) {
    open(std::move(save));
    if (HasFatalFailure()) return;
    waitForPin(*game, *scene);
  }
  // ...and on until the reward buttons take presses, after a game closed on its start page.
  void atChoices() {
    atPin();
    if (HasFatalFailure()) return;
    const auto dishes = openPin(*game, *scene);
    ASSERT_TRUE(dishes);
    closeGameWhenItCan(*game, *dishes);
    waitForChoices(*game, *scene);
  }

  int played(const std::string& name) { return timesPlayed(*game, name); }
  bool earned(const std::string& key) { return game->saved("userdata0", key) == true; }
  // The bubbles up in the scene with that text.
  int bubbles(const std::string& text) {
    int count = 0;
    for (const auto& child : scene->children()) {
      const auto bubble = std::dynamic_pointer_cast<Prompt>(child);
      count += bubble && bubble->id.starts_with(text);
    }
    return count;
  }
  Ref<Prompt> bubble(const std::string& text) {
    for (const auto& child : scene->children()) {
      const auto bubble = std::dynamic_pointer_cast<Prompt>(child);
      if (bubble && bubble->id.starts_with(text)) return bubble;
    }
    return nullptr;
  }

  std::optional<Game> game;
  Ref<Scene33> scene;
};

bool taskStyle(const Prompt& bubble) {
  const auto bg = std::dynamic_pointer_cast<Image>(bubble.getChildAt(0));
  return bg && bg->texture() == MC::assetManager->get()->getTexture("bg-task");
}

// The whole scene from its resume code and from the dining hall's Next: the dialogue, the pin, a won easy
// game, the commoner child chosen, a meal card read; then the module hands over to the map bound for the
// court.
TEST_F(Breakfast, FromItsCodeOrTheDiningHallItPlaysThroughTheGameToTheMapBoundForTheCourt) {
  for (const char* code : {"33", "32"}) {
    SCOPED_TRACE(code);
    game.emplace(Json::object_t{{"lastScene", code}});
    game->start();
    if (code == std::string("32")) {
      ASSERT_TRUE(game->advanceUntil([] { return MC::instance().currentModule &&
                                                 MC::instance().currentModule->crtScene; }, 10));
      game->finishScene();
      game->next();
    }
    ASSERT_TRUE(game->advanceUntil([&] { return (scene = breakfastTable()) != nullptr; }, 10)) << "no table";
    EXPECT_EQ(game->saved("userdata0", "lastScene"), "33");
    EXPECT_EQ(scene->crtKnowledgeIndex, 9);
    int overs = 0;
    scene->addEventListener(DurvanScene::SCENE_OVER, counting(overs));

    playBreakfastTable(*game);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(scene->gamesBuilt(), 1);
    EXPECT_TRUE(earned(SOKey::cardCollected(Scene33::CARD)));
    for (const int id : {Scene33::WIN_ACHIEVEMENT, Scene33::CARD_ACHIEVEMENT, Scene33::COMMONER_ACHIEVEMENT})
      EXPECT_TRUE(earned(SOKey::achieve(id))) << id;
    EXPECT_TRUE(earned(SOKey::birdCatched(Scene33::BIRD)));
    EXPECT_EQ(overs, 1);
    // The tail's lion repeats the card line, as a task.
    EXPECT_EQ(LionMC::instance().lastContent(), Scene33::chatArr[4].text);
    EXPECT_TRUE(LionMC::instance().lastTask());
    EXPECT_EQ(LionMC::instance().lastMask(), 0.6);
    EXPECT_EQ(scene->lion()->x(), -350) << "the talking lion has slid out";
    EXPECT_EQ(scene->kingFull()->loop(), false);

    game->next();
    EXPECT_EQ(game->place(), "map 3>4");
    game.reset();
  }
}

// The dialogue runs by itself, the emperor and the lion at their points; a tap on the pin does nothing until
// the task line has gone, then opens the game at once, and never again: not through the game, not after it.
TEST_F(Breakfast, ThePinAnswersOnceAndOnlyAfterItsTask) {
  open();
  ASSERT_FALSE(HasFatalFailure());
  for (int line = 0; line < 4; ++line) {
    SCOPED_TRACE(line);
    ASSERT_TRUE(game->advanceUntil([&] { return scene->chatIndex() == line; }, 10));
    const auto& said = Scene33::chatArr[static_cast<std::size_t>(line)];
    game->advanceSeconds(0.6);  // grown
    const auto shown = bubble(said.text);
    ASSERT_TRUE(shown) << "no bubble";
    EXPECT_EQ(Point(shown->x(), shown->y()), said.at);
    EXPECT_EQ(taskStyle(*shown), said.isTask);
    EXPECT_EQ(scene->lion()->isPlaying(), line != 0) << "the lion talks from its first line on";
    tapOn(*game, *scene->pin());
    game->advanceFrames(2);
    EXPECT_FALSE(scene->game());
  }
  EXPECT_EQ(scene->birdIndex(), Scene33::BIRD);
  waitForPin(*game, *scene);
  tapOn(*game, *scene->pin());
  ASSERT_TRUE(scene->game()) << "at once";
  const auto first = scene->game();

  const Point pin = centreOf(*scene->pin());
  game->advanceSeconds(0.6);
  game->tap(pin.x, pin.y);  // on the start page of the game
  game->advanceFrames(2);
  EXPECT_EQ(scene->game(), first);
  closeGameWhenItCan(*game, *first);
  ASSERT_FALSE(scene->game());
  EXPECT_TRUE(first->disposed());
  EXPECT_TRUE(scene->kingFull()) << "the emperor sits contented";
  EXPECT_FALSE(scene->kingHungry());
  game->tap(pin.x, pin.y);
  game->advanceFrames(2);
  EXPECT_FALSE(scene->game());
  EXPECT_EQ(scene->gamesBuilt(), 1);
}

// The hint hand over the pin comes 150 frames after the pin task starts, on the first four visits only, and
// bobs between 408 and 358; a tap on the pin takes it away, and before it comes, keeps it from coming.
TEST_F(Breakfast, ThePinHintComesOnTheFirstFourVisitsOnlyAndNeverAfterAPinTap) {
  const struct {
    Json stored;
    bool shows;
  } cases[] = {{nullptr, true}, {0, true}, {3, true}, {4, false}, {9, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.dump());
    Json::object_t save;
    if (!c.stored.is_null()) save.emplace(hintKey, c.stored);
    open(save);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(game->advanceUntil([&] { return scene->chatIndex() == 3; }, 20));
    EXPECT_EQ(game->saved("userdata0", hintKey), c.shows ? Json(c.stored.is_null() ? 1 : c.stored.get<int>() + 1)
                                                         : c.stored);
    game->advanceFrames(Scene33::hintFrames - 1);
    EXPECT_FALSE(scene->hint());
    game->advanceFrames(1);
    ASSERT_EQ(scene->hint() != nullptr, c.shows);
    if (c.shows) {
      EXPECT_EQ(Point(scene->hint()->x(), scene->hint()->y()), Scene33::hintAt);
      EXPECT_FALSE(scene->hint()->touchable());
      keep(*game, "breakfast-pin-hint.png");
      game->advanceFrames(10);
      EXPECT_EQ(scene->hint()->y(), Scene33::hintTop);
      game->advanceFrames(10);
      EXPECT_EQ(scene->hint()->y(), Scene33::hintAt.y);
      game->advanceFrames(1);
      EXPECT_EQ(scene->hint()->y(), Scene33::hintAt.y - Scene33::hintStep) << "up again";
      waitForPin(*game, *scene);
      ASSERT_TRUE(scene->hint());
      tapOn(*game, *scene->pin());
      game->advanceFrames(2);
      EXPECT_FALSE(scene->hint()) << "the tap takes it away";
    }
    game.reset();
  }

  // The task tapped away and the pin tapped before the hint's time: none comes.
  open();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(game->advanceUntil([&] { return scene->chatIndex() == 3; }, 20));
  game->advanceSeconds(0.6);
  tapOn(*game, *bubble(Scene33::chatArr[3].text));
  waitForPin(*game, *scene);
  ASSERT_LT(scene->hintCount(), Scene33::hintFrames);
  tapOn(*game, *scene->pin());
  ASSERT_TRUE(scene->game());
  game->advanceSeconds(8);
  EXPECT_FALSE(scene->hint());
  EXPECT_FALSE(scene->hintCounting());
}

// Only a won game brings card 7 and then achievement 18; a game closed on its start page, a lost one, and one
// replayed and then closed go straight to the reward task, and the choice follows all the same.
TEST_F(Breakfast, AGameNotWonSkipsTheCardAndTheAchievementButTheChoiceFollows) {
  enum How { Closed, Lost, Replayed };
  for (const How how : {Closed, Lost, Replayed}) {
    SCOPED_TRACE(how);
    atPin();
    ASSERT_FALSE(HasFatalFailure());
    const auto dishes = openPin(*game, *scene);
    ASSERT_TRUE(dishes);
    Ref<DishGame> closing = dishes;
    if (how != Closed) {
      playDishGame(*game, *dishes, DishGame::EASY, {});
      ASSERT_FALSE(HasFatalFailure());
      ASSERT_FALSE(dishes->isWin());
    }
    if (how == Replayed) {
      ASSERT_TRUE(game->advanceUntil([&] { return pressable(*game->find("dishgame/restart")); }, 5));
      game->click("dishgame/restart");
      ASSERT_TRUE(game->advanceUntil([&] { return scene->game() != dishes; }, 2)) << "no replay";
      EXPECT_TRUE(dishes->disposed());
      closing = scene->game();
      ASSERT_TRUE(closing);
      EXPECT_EQ(scene->gamesBuilt(), 2);
      EXPECT_TRUE(scene->kingHungry()) << "still hungry while he plays again";
    }
    const int cards = played("getcard"), achievements = played("getachieve");
    closeGameWhenItCan(*game, *closing);
    waitForChoices(*game, *scene);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(played("getcard"), cards);
    EXPECT_EQ(played("getachieve"), achievements);
    EXPECT_FALSE(earned(SOKey::cardCollected(Scene33::CARD)));
    EXPECT_FALSE(earned(SOKey::achieve(Scene33::WIN_ACHIEVEMENT)));
    EXPECT_EQ(LionMC::instance().lastContent(), "") << "the reward task is the scene's own bubble";
    for (int i = 0; i < 4; ++i) {
      const auto& button = scene->choices()[static_cast<std::size_t>(i)];
      EXPECT_EQ(Point(button->x(), button->y()), Point(Scene33::choiceX(i), Scene33::choiceY));
    }
    game.reset();
  }
}

// The first reward click counts: the buttons fade and a second click does nothing. Only the commoner child
// brings the star burst and achievement 20; either way the table changes and the card line follows.
TEST_F(Breakfast, OnlyTheFirstRewardClickCountsAndOnlyTheFourthButtonEarnsItsAchievement) {
  for (const auto& [first, second] : {std::pair{3, 0}, {0, 3}, {2, 1}}) {
    SCOPED_TRACE(first);
    atChoices();
    ASSERT_FALSE(HasFatalFailure());
    if (first == 3) keep(*game, "breakfast-choices.png");
    const int achievements = played("getachieve");
    tapOn(*game, *scene->choices()[static_cast<std::size_t>(first)]);
    tapOn(*game, *scene->choices()[static_cast<std::size_t>(second)]);
    bool stars = false;
    for (int frame = 0; frame < 30; ++frame) {
      game->advanceFrames(1);
      stars = stars || std::ranges::any_of(MC::instance().main->children(), [](const auto& child) {
                return std::dynamic_pointer_cast<DurvanStars>(child) != nullptr;
              });
    }
    EXPECT_EQ(scene->choice(), first);
    EXPECT_EQ(stars, first == 3);
    EXPECT_EQ(bubbles(first == 3 ? Scene33::commonerPraise.text : Scene33::plainPraise.text), 1);
    game->advanceSeconds(1);
    for (const auto& button : scene->choices()) {
      EXPECT_FALSE(button->touchable());
      EXPECT_EQ(button->alpha(), 0);
    }
    waitForCards(*game, *scene);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(scene->choice(), first) << "the second click changed nothing";
    EXPECT_EQ(earned(SOKey::achieve(Scene33::COMMONER_ACHIEVEMENT)), first == 3);
    EXPECT_EQ(played("getachieve") - achievements, first == 3 ? 1 : 0);
    EXPECT_EQ(scene->cardHolder()->x(), 0);
    EXPECT_EQ(scene->foodHolder()->x(), 1024);
    // The contented emperor has finished his round and rests on its last frame.
    EXPECT_FALSE(scene->kingFull()->isPlaying());
    EXPECT_EQ(scene->kingFull()->currentFrame(), scene->kingFull()->numFrames() - 1);
    game.reset();
  }
}

// A meal card opens large only once it is asked for, a touch on it before it has arrived does nothing, and
// closing it ends the scene; every later card ends it again, with achievement 19 once and one Next button on
// screen, shaking from the start.
TEST_F(Breakfast, ClosingALargeCardEndsTheSceneAndEveryLaterCardAgain) {
  atChoices();
  ASSERT_FALSE(HasFatalFailure());
  tapOn(*game, *scene->choices()[0]);
  waitForCards(*game, *scene);
  ASSERT_FALSE(HasFatalFailure());
  int overs = 0;
  scene->addEventListener(DurvanScene::SCENE_OVER, counting(overs));
  const int achievements = played("getachieve");

  tapOn(*game, *scene->cardHolder()->getChildAt(1));
  const auto large = scene->largeCard();
  ASSERT_TRUE(large);
  EXPECT_EQ(scene->largeCardIndex(), 2);
  EXPECT_EQ(Point(large->x(), large->y()), Point(Scene33::cardXs[1], Scene33::cardY));
  EXPECT_EQ(large->scaleX(), 0.5);
  game->advanceFrames(3);
  tapOn(*game, *large);  // on its way
  tapOn(*game, *scene->cardHolder()->getChildAt(3));  // another card while one is open
  game->advanceSeconds(0.6);
  EXPECT_EQ(scene->largeCard(), large);
  EXPECT_EQ(Point(large->x(), large->y()), Scene33::largeCardAt);
  EXPECT_EQ(large->scaleX(), 1);
  EXPECT_EQ(overs, 0);
  keep(*game, "breakfast-large-card.png");

  tapOn(*game, *large);
  game->advanceSeconds(0.6);
  EXPECT_FALSE(scene->largeCard());
  EXPECT_FALSE(large->parent());
  EXPECT_EQ(overs, 1);
  EXPECT_TRUE(earned(SOKey::achieve(Scene33::CARD_ACHIEVEMENT)));
  EXPECT_EQ(played("getachieve") - achievements, 1);
  ASSERT_TRUE(game->find("module3/next"));
  takeRewards(*game, 4);

  readCard(*game, *scene, 3);
  game->advanceSeconds(0.3);
  EXPECT_EQ(overs, 2);
  EXPECT_EQ(played("getachieve") - achievements, 1) << "no second banner";
  const auto module = MC::instance().currentModule;
  EXPECT_EQ(std::ranges::count_if(module->children(), [](const auto& child) { return child->name() == "next"; }), 1);
  EXPECT_NE(game->find("module3/next")->rotation(), 0) << "shaking from the start";
}

// Once the pin task has started, the emperor and the lion say their last line again when tapped; a tap while
// that repeat is still up, or shrinking, only closes it. Before, neither answers.
TEST_F(Breakfast, ATapOnASpeakerWhileItsRepeatIsUpOnlyClosesIt) {
  open();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(game->advanceUntil([&] { return scene->chatIndex() == 1; }, 10));
  const Point king{600, 80}, lion = centreOf(*scene->lion());  // clear of his bubble
  game->tap(king.x, king.y);
  game->tap(lion.x, lion.y);
  game->advanceFrames(2);
  EXPECT_FALSE(scene->kingRepeat());
  EXPECT_FALSE(scene->lionRepeat());

  waitForPin(*game, *scene);
  const auto& emperorLine = Scene33::chatArr[2];
  game->tap(king.x, king.y);
  const auto first = scene->kingRepeat();
  ASSERT_TRUE(first);
  EXPECT_EQ(Point(first->x(), first->y()), emperorLine.at);
  EXPECT_TRUE(first->id.starts_with(emperorLine.text));
  game->advanceSeconds(0.6);
  game->tap(king.x, king.y);  // only closes it
  EXPECT_FALSE(scene->kingRepeat());
  game->advanceFrames(3);
  game->tap(king.x, king.y);  // still shrinking: the same line is refused
  EXPECT_FALSE(scene->kingRepeat());
  game->advanceSeconds(0.6);
  EXPECT_EQ(bubbles(emperorLine.text), 0);
  game->tap(king.x, king.y);
  EXPECT_TRUE(scene->kingRepeat()) << "shown again once gone";

  // The lion's last line is the task, in task style.
  game->tap(lion.x, lion.y);
  const auto task = scene->lionRepeat();
  ASSERT_TRUE(task);
  EXPECT_TRUE(taskStyle(*task));
  EXPECT_TRUE(task->id.starts_with(Scene33::chatArr[3].text));
  game->advanceSeconds(0.6);
  game->tap(lion.x, lion.y);
  EXPECT_FALSE(scene->lionRepeat());
  EXPECT_EQ(scene->game(), nullptr) << "no repeat opens the game";
}

// On a screen of the design's own size the top bar gives way to the table; on a wider one it stays.
TEST_F(Breakfast, TheTopBarGivesWayOnlyOnAScreenOfTheDesignSize) {
  for (const auto& [screen, shown] : {std::pair{Size{1024, 768}, false}, {Size{1280, 800}, true}}) {
    SCOPED_TRACE(screen.width);
    open({}, {.size = screen});
    ASSERT_FALSE(HasFatalFailure());
    game->advanceSeconds(1);
    EXPECT_EQ(TopBar::instance().visible(), shown);
    game.reset();
  }
}

}  // namespace
}  // namespace app
