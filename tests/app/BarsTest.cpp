/*
 * Drives the top bar, the tail and the lion through a simulated game, with taps and stepped time,
 * and checks where things stand in between. The Bars fixture starts the game, brings it to a quiet
 * scene and shows the top bar; the tests for click reports build their own Game, because report
 * support has to be switched on first. Results are read from positions and touch flags, from the
 * book last requested, and from the recorded sounds and analytics calls. Bars, books and the lion
 * are reached through static calls, so a step inside a test depends on what earlier steps left
 * open or moving.
 */
#include "app/controllers/Zhuge.h"
#include "app/views/components/LionMC.h"
#include "app/views/components/Prompt.h"
#include "app/views/global/TailBar.h"
#include "app/views/global/TopBar.h"
#include "app/views/global/books/BooksManager.h"
#include "tests/app/Game.h"

namespace app {
namespace {

struct Bars : ::testing::Test {
  // As a scene shows the bar when it comes on stage.
  static TopBar& started(Game& game) {
    game.start();
    game.toQuietScene();
    TopBar::show();
    return TopBar::instance();
  }
  // Rest and out are not opposites: while the buttons slide or the ribbon fades, both are false.
  // Checking either one therefore also proves that the movement has finished.
  bool atRest() const {
    return bar.avatarButton()->x() == -bar.avatarButton()->width() && bar.bookButton()->x() == 1024 &&
           bar.ribbon()->alpha() == 1 && bar.ribbon()->touchable();
  }
  bool out() const {
    return bar.avatarButton()->x() == 0 && bar.bookButton()->x() == 1024 - bar.bookButton()->width() &&
           bar.ribbon()->alpha() == 0 && !bar.ribbon()->touchable();
  }
  // Reads the request, not the book on screen, so it can be checked before the book has loaded.
  std::tuple<int, int, int> opened() const {
    return {BooksManager::requested().book, BooksManager::requested().screen, BooksManager::requested().page};
  }

  // Must stay declared above the bar: members are initialised in this order, and the bar's
  // initialiser runs the game.
  Game game{{{"lastScene", "41"}}};
  TopBar& bar = started(game);
};

TEST_F(Bars, TheTopBarRestsWithItsRibbonOutAndItsButtonsJustBeyondTheEdges) {
  EXPECT_EQ(bar.DisplayObject::parent(), MC::instance().topBarLayer.get());
  EXPECT_TRUE(atRest());
  EXPECT_EQ(bar.ribbon()->x(), -45);
  // Centred on the avatar's height, rounded down.
  EXPECT_EQ(bar.ribbon()->y(), std::floor((bar.avatarButton()->height() - bar.ribbon()->height()) / 2));
  EXPECT_EQ(bar.bookButton()->y(),
            std::floor((bar.avatarButton()->height() - bar.bookButton()->height()) / 2));
  EXPECT_EQ(bar.avatarButton()->y(), 0);
}

TEST_F(Bars, TheRibbonSlidesTheButtonsInUntilTheyLeaveByThemselvesAfterFourSeconds) {
  game.tap("ribbon");
  EXPECT_FALSE(bar.ribbon()->touchable());
  game.advanceSeconds(0.8);
  EXPECT_TRUE(out());
  // About 3.9 seconds after the tap, just short of the four at which the buttons leave.
  game.advanceSeconds(3.1);
  EXPECT_TRUE(out());
  game.advanceSeconds(0.4);
  // At about 4.3 seconds the avatar button is already off the edge, but the ribbon takes no touch
  // until its own return is over, which the last check allows another half second.
  EXPECT_EQ(bar.avatarButton()->x(), -bar.avatarButton()->width());
  EXPECT_FALSE(bar.ribbon()->touchable());
  game.advanceSeconds(0.5);
  EXPECT_TRUE(atRest());
}

TEST_F(Bars, OnlyTheFirstOfTwoQuickTouchesElsewhereStartsTheButtonsHiding) {
  // With false the buttons stay out past the four seconds, so that in this test a touch alone can
  // send them away.
  bar.showBookAndAvatar(false);
  game.advanceSeconds(5);
  EXPECT_TRUE(out());
  game.tap(500, 400);
  game.advanceSeconds(0.2);
  game.tap(500, 400);
  // Had the second touch started the hiding again, the ribbon would still be fading.
  game.advanceSeconds(0.8 - 0.2 - 2.0 / 30);
  EXPECT_TRUE(atRest());
}

TEST_F(Bars, TheBookButtonOpensTheHandbookAtTheScenesPageUnlessTheMapIsUp) {
  const auto scene = make<DurvanScene>();
  scene->crtKnowledgeIndex = 5;
  const auto tapBook = [&] {
    // Closes the book left by the previous round, so each round starts from the same state.
    BooksManager::closeCtrBook();
    bar.showBookAndAvatar();
    game.advanceSeconds(1);
    game.tap("bookButton");
    game.advanceFrames(1);
  };
  MC::instance().currentModule->crtScene = nullptr;  // as on the loading page
  tapBook();
  EXPECT_EQ(opened(), std::tuple(1, 0, 0));
  EXPECT_TRUE(game.waitForBook());

  MC::instance().currentModule->crtScene = scene;
  tapBook();
  // The page is one less than the scene's knowledge index: 5 asks for page 4. Without a scene, or
  // with the map up, the page is 0.
  EXPECT_EQ(opened(), std::tuple(1, 0, 4));

  Map::loadMapAssets([] { Map::show(2, 3); }, true);
  game.advanceFrames(2);
  ASSERT_EQ(game.place(), "map 2>3");
  game.waitForLion();  // the task line veils the bar
  tapBook();
  EXPECT_EQ(opened(), std::tuple(1, 0, 0));

  (*Map::map)->clear();
  // The module and its scene stayed in place under the map, so clearing the map is enough to bring
  // page 4 back.
  tapBook();
  EXPECT_EQ(opened(), std::tuple(1, 0, 4));

  MC::instance().clearCrtModule();
  tapBook();
  EXPECT_EQ(opened(), std::tuple(1, 0, 0));
}

TEST_F(Bars, TheAvatarOpensTheUserCentre) {
  bar.showBookAndAvatar();
  game.advanceSeconds(1);
  game.tap("avatarButton");
  EXPECT_EQ(opened(), std::tuple(0, 0, 0));
  EXPECT_TRUE(game.waitForBook());
  EXPECT_FALSE(MC::instance().topBarLayer->visible());
}

TEST_F(Bars, HideAndShowBringTheBarBackAtRestWithTouchesOn) {
  bar.showBookAndAvatar();
  // Stops the buttons partway in, so that rest after showing again must come from a reset and not
  // from a finished slide.
  game.advanceSeconds(0.3);
  TopBar::enable(false);
  TopBar::hide();
  EXPECT_FALSE(bar.visible());
  EXPECT_FALSE(bar.touchable());
  TopBar::show();
  EXPECT_TRUE(bar.visible() && bar.touchable());
  EXPECT_TRUE(atRest());
  // Longer than the four-second wait, so a timer left from before the hiding would show itself
  // here.
  game.advanceSeconds(5);
  EXPECT_TRUE(atRest());
  EXPECT_TRUE(MC::instance().topBarLayer->visible());
}

TEST_F(Bars, EnableSwitchesTouchesOfTheBarAndTheContentLayer) {
  // The loading page's Next, under the quiet scene, is what answers for the content layer.
  game.find("host/quietScene")->setTouchable(false);
  // Both centres are taken up front in the main sprite's space, and the taps go to bare
  // coordinates, so they land on whatever accepts touches there.
  const Point ribbon = bar.ribbon()->getBounds(MC::instance().main.get()).center();
  const Point next = game.find("module4/next")->getBounds(MC::instance().main.get()).center();
  TopBar::enable(false);
  game.tap(ribbon.x, ribbon.y);
  game.tap(next.x, next.y);
  game.advanceSeconds(1);
  EXPECT_TRUE(atRest());
  EXPECT_EQ(game.place(), "module4 -1");
  TopBar::enable(true);
  game.tap(ribbon.x, ribbon.y);
  game.advanceSeconds(1);
  EXPECT_TRUE(out());
  game.tap(next.x, next.y);  // the loading page's Next leads on once it has sprung back
  EXPECT_TRUE(game.advanceUntil([&] { return game.place() == "module4 0"; }, 2));
}

TEST_F(Bars, TheTailTakesTapsOnlyOnceItRestsAndReplaysTheLion) {
  LionMC& lion = LionMC::instance();
  lion.setLastData("再说一遍", 0, 0, 0, 0.6, false);
  TailBar::show();
  EXPECT_EQ(TailBar::instance().x(), -100);
  const auto lionShows = [&] {
    return std::ranges::count(game.sounds().played(), std::string("lionshow"),
                              &engine::testing::RecordingBackend::Played::name);
  };
  // The lion may have been heard before the tail was shown, so the check compares counts instead
  // of expecting zero.
  const auto before = lionShows();
  // Halfway through the tail's slide, which is over by one second.
  game.advanceSeconds(0.5);
  game.tap(20, 718);
  EXPECT_EQ(lionShows(), before) << "the lion came";
  game.advanceSeconds(0.5);
  EXPECT_EQ(TailBar::instance().x(), -15);
  game.tap(20, 718);
  ASSERT_TRUE(lion.clip());
  EXPECT_FALSE(TailBar::instance().touchable());
  game.advanceSeconds(0.8);
  EXPECT_EQ(TailBar::instance().x(), -100);
  ASSERT_TRUE(lion.p().lock());
  EXPECT_EQ(lion.lastContent(), "再说一遍");
}

// Showing the tail again must take its touches away at once, even though it already rests in
// place.
TEST(BarsTail, ATailShownAgainWhileOutTakesNoTapsDuringItsNewSlide) {
  // The tail's clicks are counted by their reports, which only a supported runtime sends.
  Zhuge::supportedForTests = true;
  Game game(Json::object_t{{"lastScene", "41"}});
  game.start();
  game.toQuietScene();
  LionMC& lion = LionMC::instance();
  lion.setLastData("再说一遍", 0, 0, 0, 0.6, false);
  TailBar::show();
  game.advanceSeconds(1.1);
  ASSERT_TRUE(TailBar::instance().touchable());
  TailBar::show();
  EXPECT_FALSE(TailBar::instance().touchable());
  // The second slide lasts about a second: the tap at 0.9 falls inside it, and the further 0.2
  // carries the tail to rest.
  game.advanceSeconds(0.9);
  // The tail's own click report, not the lion, whom the scene beneath may bring by itself.
  const auto tailClicks = [&] {
    return std::ranges::count_if(game.analytics().calls, [](const std::vector<std::string>& call) {
      // The method name is tested first, so a call of another kind is passed over before its later
      // arguments are read.
      if (call[0] != "onEvent" || call[1] != "click") return false;
      const std::string action = Json::parse(call[2])["action"];
      return action == "tail";
    });
  };
  game.tap(20, 718);
  EXPECT_EQ(tailClicks(), 0) << "the tail took a tap while sliding";
  game.advanceSeconds(0.2);
  EXPECT_TRUE(TailBar::instance().touchable());
  game.tap(20, 718);
  EXPECT_EQ(tailClicks(), 1) << "at rest it takes taps";
}

// A finger down on the tail as the lion comes for a game's result lifts after the tail has gone: the lion
// performs to its end and calls back, and nothing replays over him.
TEST_F(Bars, AFingerLiftedFromATailHiddenMeanwhileDoesNotCutTheLionShort) {
  LionMC& lion = LionMC::instance();
  lion.setLastData("再说一遍", 0, 0, 0, 0.6, false);
  TailBar::show();
  game.advanceSeconds(1.1);
  ASSERT_TRUE(TailBar::instance().touchable());
  game.press({20, 718});
  int calledBack = 0;
  // The lion's coming turns the tail's touches off while the finger is still down, so the release
  // reaches a tail that no longer accepts it.
  lion.play(1, 0, 0, {&lion, [&calledBack] { ++calledBack; }}, 2);
  EXPECT_FALSE(TailBar::instance().touchable());
  game.release({20, 718});
  ASSERT_TRUE(game.advanceUntil([&] { return calledBack > 0; }, 20)) << "the performance was cut short";
  EXPECT_EQ(calledBack, 1);
  EXPECT_FALSE(lion.p().lock()) << "the last line was replayed";
}

TEST_F(Bars, HidingTheTailAlwaysSendsTheLionAway) {
  LionMC& lion = LionMC::instance();
  lion.say2("留下", 0, 0, 0);
  game.advanceSeconds(0.8);
  ASSERT_TRUE(game.find("Main/cover"));
  TailBar::hide();
  // The cover goes at once, while the lion needs time to slide off to the left.
  EXPECT_FALSE(game.find("Main/cover"));
  game.advanceSeconds(0.8);
  EXPECT_LT(lion.x(), -160);
  EXPECT_TRUE(TailBar::instance().visible());
  EXPECT_EQ(TailBar::instance().x(), -100);
}

TEST(BarsReport, EachTapOnTheBarsIsAClick) {
  Zhuge::supportedForTests = true;
  Game game(Json::object_t{{"lastScene", "41"}});
  game.start();
  game.toLoadingPage();
  TopBar::show();
  TailBar::show();
  game.tap("ribbon");
  game.advanceSeconds(1);
  game.tap("bookButton");
  BooksManager::closeCtrBook();
  // Called directly, not by a tap, so it brings the buttons out without adding a second ribbon
  // click to the expected list.
  TopBar::instance().showBookAndAvatar();
  game.advanceSeconds(1);
  game.tap("avatarButton");
  BooksManager::closeCtrBook();
  // More than two seconds have passed since the tail was shown, so it rests and takes the tap.
  game.tap(20, 718);
  std::vector<std::string> clicks;
  for (const auto& call : game.analytics().calls) {
    if (call[0] == "onEvent" && call[1] == "click") clicks.push_back(Json::parse(call[2])["action"]);
  }
  EXPECT_THAT(clicks, ElementsAre("ribbon", "book", "avatar", "tail"));
}

}  // namespace
}  // namespace app
