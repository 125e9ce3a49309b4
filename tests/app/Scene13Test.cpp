/*
 * Plays the bedroom scene through simulated taps: its pendants, the plaque, the clock, the bird,
 * and the way out to the next scene. The fixture resumes a save at scene 13 and hands each test a
 * scene that is ready for taps; two tests build their own game because they watch moments before
 * or during that wait. Tests open a game by tapping its spot, win or close it, and let game time
 * pass between checks, so the order of shrink, card, achievement and Next shows in what is saved
 * and on screen at each point.
 */
#include "app/models/SOService.h"
#include "app/views/global/TopBar.h"
#include "app/views/global/books/BooksManager.h"
#include "engine/core/Random.h"
#include "engine/ui/PopUpManager.h"
#include "tests/app/Bedroom.h"

namespace app {
namespace {

using ::testing::ElementsAre;

// The bedroom resumed by a returning player, who has seen a first card, achievement and bird before.
struct BedroomScene : ::testing::Test {
  explicit BedroomScene(Json::object_t save = {}) : game(withResume(std::move(save))) {}
  // Static so that tests without the fixture can build the same save. emplace leaves entries the
  // caller supplied as they are, so a test can override the resume point or any of the four flags.
  static Json::object_t withResume(Json::object_t save) {
    save.emplace("lastScene", "13");
    for (const char* seen : {SOKey::firstCard, SOKey::isFirstAchieve, SOKey::firstBird, SOKey::isFirstBird})
      save.emplace(seen, true);
    return save;
  }
  // A fatal failure here makes GoogleTest skip the test body, so the tests can use `scene` without
  // checking it again.
  void SetUp() override {
    game.start();
    scene = bedroomReady(game);
    ASSERT_TRUE(scene);
  }

  bool saved(const std::string& key) { return game.saved("userdata0", key) == true; }
  bool card(const char* id) { return saved(SOKey::cardCollected(id)); }
  // Looks the button up under the current module's name, because one test moves to another module.
  // It needs a current module, and a button that exists but is hidden counts as not shown.
  bool nextShown() {
    const auto next = game.find(MC::instance().currentModule->name() + "/next");
    return next && next->visible();
  }
  // Counts over the whole recorded log, so a test that expects nothing new has to note the count
  // beforehand.
  int played(const std::string& name) {
    return static_cast<int>(std::ranges::count(game.sounds().played(), name, &engine::testing::RecordingBackend::Played::name));
  }
  bool anyPopUp() {
    return game.find("clockGame") || game.find("gameHolder") || game.find("plaqueGame");
  }

  Game game;
  Ref<Scene13> scene;
};

// Built without the fixture, which would wait until the scene takes taps. The taps land on the
// clock, the plaque and a pendant once the lion has a line under way; no game may open and no
// two-character "p" sound, the form of the chimes, may play.
TEST(BedroomStart, TapsBeforeTheTaskLineEndsDoNothing) {
  Game game{BedroomScene::withResume({})};
  game.start();
  ASSERT_TRUE(game.advanceUntil([] { return LionMC::instance().p().lock() != nullptr; }, 10)) << "no task line";
  for (const Point at : {clockSpot, plaqueSpot, Point{299, 260}}) game.tap(at.x, at.y);
  game.advanceFrames(2);
  EXPECT_FALSE(game.find("clockGame") || game.find("gameHolder"));
  EXPECT_EQ(std::ranges::count_if(game.sounds().played(), [](const auto& s) { return s.name.starts_with("p") &&
                                                                                       s.name.size() == 2; }),
            0);
}

TEST_F(BedroomScene, APendantChimesThenIgnoresTapsUntilItsSwingEnds) {
  const auto pendant = game.find("scene13/pendant1");
  ASSERT_TRUE(pendant);
  // Sums the five chime names, so later taps count whichever chime they draw.
  const auto chimes = [&] {
    int count = 0;
    for (int n = 1; n <= 5; ++n) count += played("p" + std::to_string(n));
    return count;
  };
  Random::current().queue({0.5, 0.9, 0.99});  // the chime "p3", then the swing: its amplitude and 3.98 s
  game.tap(299, 260);
  EXPECT_EQ(chimes(), 1);
  EXPECT_FALSE(pendant->touchable());
  EXPECT_EQ(game.sounds().played().back().volume, SoundAssets::sfxVol());
  // One second into a 3.98 s swing leaves about 2.98 s, so the second tap falls inside the swing
  // and the 4 s wait below covers the rest.
  game.advanceSeconds(1);
  game.tap(299, 260);
  EXPECT_EQ(chimes(), 1) << "swinging";
  EXPECT_TRUE(game.advanceUntil([&] { return pendant->touchable(); }, 4));
  game.tap(299, 260);
  EXPECT_EQ(chimes(), 2);
}

// The plaque: solved and closed brings card 1 after the shrink and achievement 3 after the card, once; solved
// again brings nothing; closed unsolved it goes at once and the top bar comes back. Then the clock ends the
// task, the bird is caught, and Next builds the greeting.
TEST_F(BedroomScene, PlayedThroughFromThePlaqueAndTheClockToTheGreeting) {
  solveBedroomPlaque(game, *scene);
  EXPECT_TRUE(card("1"));
  EXPECT_FALSE(saved(SOKey::achieve(3))) << "after the card";
  EXPECT_FALSE(anyPopUp());
  EXPECT_TRUE(scene->gamePlayed());
  ASSERT_TRUE(game.advanceUntil([&] { return saved(SOKey::achieve(3)); }, 6));
  game.advanceSeconds(4);
  EXPECT_FALSE(nextShown()) << "the plaque is no task";

  // The counts are taken after the first round of rewards has played out; 4 s after the second
  // solve they must be unchanged.
  const int cards = played("getcard"), banners = played("getachieve");
  solveBedroomPlaque(game, *scene);
  game.advanceSeconds(4);
  EXPECT_EQ(played("getcard"), cards);
  EXPECT_EQ(played("getachieve"), banners);
  EXPECT_FALSE(anyPopUp());

  game.tap(plaqueSpot.x, plaqueSpot.y);
  // The close button is not there as soon as the plaque opens, so the test waits for it before
  // clicking.
  ASSERT_TRUE(game.advanceUntil([&] { return scene->game() && scene->game()->closeBtn; }, 12));
  EXPECT_FALSE(MC::instance().topBarLayer->visible()) << "a game hides the bars";
  game.click("plaqueGame/closeBtn");
  // Too short for a shrink to finish: the solved clock below is still without its card 0.2 s after
  // closing and is checked again at 0.7 s.
  game.advanceSeconds(0.3);
  EXPECT_FALSE(anyPopUp()) << "no shrink";
  EXPECT_TRUE(MC::instance().topBarLayer->visible());

  game.tap(clockSpot.x, clockSpot.y);
  ASSERT_TRUE(scene->clock());
  game.advanceSeconds(0.5);
  game.screenshot(std::filesystem::path(BUILD_DIR) / "bedroom-clock.png");
  winClock(game, *scene->clock());
  ASSERT_TRUE(game.advanceUntil([&] { return scene->clock()->isWin(); }, 3));
  game.click("clockGame/closeBtn");
  // Looks in the middle of the shrink, where neither card nor Next may have come; the next look,
  // 0.7 s after the click, expects both.
  game.advanceSeconds(0.2);
  EXPECT_FALSE(card("2")) << "during the shrink";
  EXPECT_FALSE(nextShown());
  game.advanceSeconds(0.5);
  EXPECT_TRUE(card("2"));
  EXPECT_FALSE(anyPopUp());
  EXPECT_TRUE(nextShown());

  catchBird(game);
  EXPECT_TRUE(saved(SOKey::birdCatched(1)));
  game.next();
  // The place on screen and the saved scene number are separate values: index 3 within module1
  // goes with "14" in the save.
  EXPECT_EQ(game.place(), "module1 3");
  EXPECT_EQ(game.saved("userdata0", "lastScene"), "14");
}

// Next comes up although the clock was not set, so closing it is what ends the task, while winning
// it decides the card.
TEST_F(BedroomScene, TheClockClosedUnsetEndsTheTaskWithoutItsCard) {
  game.tap(clockSpot.x, clockSpot.y);
  ASSERT_TRUE(scene->clock());
  game.click("clockGame/closeBtn");
  game.advanceSeconds(1);
  EXPECT_FALSE(card("2"));
  EXPECT_FALSE(anyPopUp());
  EXPECT_TRUE(nextShown());
}

TEST_F(BedroomScene, TheInformationLinkGrantsCardTwoThenOpensTheRelicsWithNextAlreadyUp) {
  // Both rounds run in one game. The first grants card 2, so the second meets the same link with
  // the card already collected.
  for (const bool collected : {false, true}) {
    SCOPED_TRACE(collected);
    game.tap(clockSpot.x, clockSpot.y);
    ASSERT_TRUE(scene->clock());
    winClock(game, *scene->clock());
    ASSERT_TRUE(game.advanceUntil([&] { return scene->clock()->isWin(); }, 3));
    game.advanceSeconds(0.6);
    game.tap(clockLink.x, clockLink.y);
    EXPECT_FALSE(anyPopUp()) << "at once";
    EXPECT_TRUE(card("2"));
    game.advanceFrames(2);
    EXPECT_TRUE(nextShown());
    const auto asked = [] { return BooksManager::state() != BooksManager::State::closed; };
    // With a new card the book request has to wait for the card to be shown, up to 6 s here; with
    // the card already owned it must be there within the two frames just passed.
    if (!collected) {
      EXPECT_FALSE(asked()) << "the card comes first";
      ASSERT_TRUE(game.advanceUntil(asked, 6));
    }
    EXPECT_TRUE(asked());
    EXPECT_EQ(BooksManager::requested(), (BooksManager::Request{1, 1, 0}));
    // The book has to be open before it can be closed, and closed before the next round, where a
    // state left over from this one would make asked() true too early.
    game.waitForBook();
    game.closeBook();
    game.advanceSeconds(1);
  }
}

// Clicks the button half a second after the win, then checks after 1.2 s that the plaque has gone
// and card 1 is saved. The further 8 s give a doubled reward time to show up in the sound counts.
TEST_F(BedroomScene, ThePlaquesNextTappedDuringTheHaloStillShrinksAwayAndRewardsOnce) {
  game.tap(plaqueSpot.x, plaqueSpot.y);
  const auto plaque = scene->game();
  ASSERT_TRUE(plaque);
  winPlaque(game, *plaque);
  game.advanceSeconds(0.5);
  game.click("plaqueGame/closeBtn");
  game.advanceSeconds(1.2);
  EXPECT_FALSE(anyPopUp());
  EXPECT_TRUE(card("1"));
  game.advanceSeconds(8);
  EXPECT_EQ(played("getcard"), 1);
  EXPECT_EQ(played("getachieve"), 1);
  EXPECT_TRUE(saved(SOKey::achieve(3)));
}

TEST_F(BedroomScene, AModuleChangeWithAGameOpenLeavesNoPopUpBehind) {
  // The veil is looked for among the direct children of `main`, outside the scene, so it could
  // outlast the module that raised it.
  const auto veiled = [] {
    return std::ranges::any_of(MC::instance().main->children(), [](const auto& c) { return c->name() == "cover"; });
  };
  for (const Point at : {clockSpot, plaqueSpot}) {
    SCOPED_TRACE(at.x);
    // Each round ends in module3, so the bedroom is entered afresh for the second game.
    MC::instance().gotoModule(0, 2);
    scene = bedroomReady(game);
    ASSERT_TRUE(scene);
    game.tap(at.x, at.y);
    game.advanceFrames(2);
    ASSERT_TRUE(anyPopUp());
    ASSERT_TRUE(veiled());
    // The fixture still holds the old scene through this change, so the pop-up and veil have to go
    // without waiting for that object to be destroyed.
    MC::instance().gotoModule(3, 0);
    ASSERT_TRUE(game.advanceUntil([] { return MC::instance().currentModule->crtScene != nullptr; }, 10));
    ASSERT_EQ(MC::instance().currentModule->moduleName(), "module3");
    game.advanceFrames(2);
    EXPECT_FALSE(anyPopUp());
    EXPECT_FALSE(veiled()) << "a modal veil is left";
    // A leftover veil could also block input, so the next module's scene is finished and its Next
    // button must appear.
    game.finishScene();
    EXPECT_TRUE(nextShown()) << "the next module takes no touches";
  }
}

// The clock opened 4 s into the bird's 10 s and closed unset 20 s later: the bird comes 6 s after the close.
TEST(BedroomBird, WaitsWhileTheClockIsOpen) {
  Game game{BedroomScene::withResume({})};
  game.start();
  Ref<Scene13> scene;
  ASSERT_TRUE(game.advanceUntil(
      [&] {
        const auto module = MC::instance().currentModule;
        scene = module ? std::dynamic_pointer_cast<Scene13>(module->crtScene) : nullptr;
        // birdIndex() turning 1 is taken as the start of the bird's 10 s, so the scene is polled
        // directly to catch that moment.
        return scene && scene->birdIndex() == 1;
      },
      20));
  const double timerStart = game.seconds();
  game.advanceSeconds(1);  // the lion's veil goes
  // Tops up the second already passed, so the clock is tapped 4 s after the timer began however
  // long the steps before took.
  game.advanceSeconds(timerStart + 4 - game.seconds());
  game.tap(clockSpot.x, clockSpot.y);
  ASSERT_TRUE(scene->clock());
  const double opened = game.seconds();
  // Twice the bird's full wait, so a timer that kept running behind the clock would have brought
  // it by now.
  game.advanceSeconds(20);
  EXPECT_FALSE(game.find("bird"));
  game.click("clockGame/closeBtn");
  ASSERT_TRUE(game.advanceUntil([&] { return !scene->clock(); }, 2));
  const double closed = game.seconds();
  ASSERT_TRUE(game.advanceUntil([&] { return game.find("bird") != nullptr; }, 12));
  // Expects what was left when the clock opened: opened at 4 s, 10 - 4 leaves 6 s from the close.
  // The 0.2 s margin takes up the coarseness of the polling.
  EXPECT_NEAR(game.seconds() - closed, 10 - (opened - timerStart), 0.2);
}

}  // namespace
}  // namespace app
