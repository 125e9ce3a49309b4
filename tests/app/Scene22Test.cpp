/*
 * Plays the study in whole game runs: one visit from the opening chat to the map, then single
 * rules about screen size, achievements, labels, the desk, missing pictures and leaving early. The
 * helpers below bring a test to a study that answers taps, enter it again in the same run, or
 * close the thermometer with a chosen result. Results are read from the saved keys, the count of
 * sounds played and the nodes found by name. Rewards take game time, so the tests step through
 * them before they look at what follows.
 */
#include <cstdlib>

#include "app/views/components/Craw.h"
#include "app/views/components/ItemIntro.h"
#include "app/views/global/TailBar.h"
#include "app/views/global/TopBar.h"
#include "engine/display/TextField.h"
#include "engine/testing/TempFolder.h"
#include "tests/app/Library.h"
#include "tests/app/Study.h"

namespace app {
namespace {

// Set STUDY_SCREENSHOTS to a folder to keep the pictures.
void keep(Game& game, const char* name) {
  // With the variable unset getenv gives null and no picture is taken.
  if (const char* folder = std::getenv("STUDY_SCREENSHOTS")) game.screenshot(std::filesystem::path(folder) / name);
}

bool saved(Game& game, const std::string& key) { return asBool(game.saved("userdata0", key)); }

// The study on screen, its chat skipped.
Ref<Scene22> studyReady(Game& game) {
  // An ASSERT cannot be used in a function that returns a value, so a missing study is reported by
  // EXPECT and comes back as null. The callers must check the result before they use it.
  game.start();
  const auto scene = studyScene();
  EXPECT_TRUE(scene) << "not in the study";
  if (scene) skipStudyChat(game, *scene);
  return scene;
}

// A fresh visit of the study, in the same run.
Ref<Scene22> visitAgain(Game& game) {
  // Module 2, scene 1 is the study, the same pair that the game reports as "module2 1". The saves
  // and singletons of the run carry over, but the scene is a new object, so a reference to the
  // earlier one must be replaced by the result.
  MC::instance().gotoModule(2, 1);
  EXPECT_TRUE(game.advanceUntil([] { return studyScene() != nullptr; }, 5)) << "no study";
  const auto scene = studyScene();
  if (scene) skipStudyChat(game, *scene);
  return scene;
}

// No bubble counts as no match, so this can be polled while one bubble gives way to the next.
bool startsWith(const Ref<Prompt>& bubble, const char* text) { return bubble && bubble->id.starts_with(text); }

// Opens the thermometer and closes it at once, won or not.
void closeThermometer(Game& game, Scene22& scene, bool won) {
  tapInstrument(game, scene, Scene22::THERMO);
  const auto game0 = scene.game(Scene22::THERMO);
  ASSERT_TRUE(game0) << "the thermometer did not open";
  // The close button takes no press at once after the game opens; an earlier tap would be lost and
  // the wait below would run out.
  game.advanceSeconds(0.6);
  // The flag is set by hand instead of playing the game, because the scene's handling of the close
  // is what these tests are after.
  if (won) game0->setIsWin(true);
  game.tap("thermometer/closeBtn");
  ASSERT_TRUE(game.advanceUntil([&] { return !scene.game(Scene22::THERMO); }, 2)) << "the thermometer stays";
}

// One continuous visit, in which each stage builds on the one before. The telescope has to be the
// first game closed, as that close ends the scene and decides the end achievement; the prism and
// thermometer after it show that nothing ends twice.
TEST(StudyScene, TheChatTheDeskTheTelescopeWithItsLionThePrismsWallTheThermometerAndTheBirdTo31map) {
  Game game{{{"lastScene", "22"}}, {.size = {1280, 800}}};
  game.start();
  const auto scene = studyScene();
  ASSERT_TRUE(scene);
  EXPECT_EQ(game.place(), "module2 1");
  EXPECT_EQ(scene->crtKnowledgeIndex, 7);
  int claws = 0;
  for (const auto& child : scene->children()) claws += std::dynamic_pointer_cast<Craw>(child) != nullptr;
  // The wide screen has a claw for each of the three instruments; on the design size the telescope
  // goes without one.
  EXPECT_EQ(claws, 3);

  // The chat under a dark cover: the desk takes no tap, a tap on either head moves the chat on.
  ASSERT_TRUE(game.advanceUntil([&] { return scene->chatBubble() != nullptr; }, 1));
  EXPECT_TRUE(startsWith(scene->chatBubble(), Scene22::chat[0]));
  game.advanceSeconds(0.6);
  keep(game, "study-chat.png");
  game.tap(deskSpot(0).x, deskSpot(0).y);
  EXPECT_FALSE(scene->checked(0));
  const double asked = game.seconds();
  game.tap(centreOf(*game.find("scene22/heads/kingHead")).x, centreOf(*game.find("scene22/heads/kingHead")).y);
  ASSERT_TRUE(game.advanceUntil([&] { return startsWith(scene->chatBubble(), Scene22::chat[1]); }, 1.5));
  EXPECT_LT(game.seconds() - asked, 1.5) << "sooner than its reading time";
  game.advanceSeconds(0.5);
  game.tap(centreOf(*game.find("scene22/heads/lionHead")).x, centreOf(*game.find("scene22/heads/lionHead")).y);
  ASSERT_TRUE(game.advanceUntil([&] { return startsWith(scene->chatBubble(), Scene22::chat[2]); }, 1.5));
  EXPECT_EQ(LionMC::instance().lastContent(), Scene22::chat[2]);
  EXPECT_TRUE(LionMC::instance().lastTask());
  // The bird is held back while the chat runs: the index stays -1 here and becomes 5 once the
  // scene is ready.
  EXPECT_EQ(scene->birdIndex(), -1);
  // The task hides by itself; the heads slide away and the tail comes.
  ASSERT_TRUE(game.advanceUntil([&] { return scene->ready(); }, 12));
  EXPECT_EQ(scene->birdIndex(), 5);
  EXPECT_FALSE(game.find("scene22/heads"));
  game.advanceSeconds(1.1);
  EXPECT_EQ(TailBar::instance().x(), -15);

  catchBird(game);
  EXPECT_TRUE(saved(game, SOKey::birdCatched(5)));

  // The four notes give no achievement; the pot's hot area gives the card, then the banner, then the book.
  for (const int area : {1, 3, 2, 0}) {
    game.tap(deskSpot(area).x, deskSpot(area).y);
    EXPECT_TRUE(startsWith(scene->noteBubble(), Scene22::notes[area])) << area;
  }
  game.advanceSeconds(0.6);
  keep(game, "study-note.png");
  // With the 0.6 s before the picture this makes 4 s after the last note, time enough for an
  // achievement to be granted if the notes alone earned one.
  game.advanceSeconds(3.4);
  EXPECT_FALSE(saved(game, SOKey::achieve(10)));
  game.tap(deskSpot(Scene22::WATER_POT).x, deskSpot(Scene22::WATER_POT).y);
  ASSERT_TRUE(scene->intro());
  EXPECT_EQ(timesPlayed(game, "popup"), 1);
  game.advanceFrames(2);
  keep(game, "study-pot.png");
  game.tap(potHotSpot.x, potHotSpot.y);
  ASSERT_TRUE(game.advanceUntil([&] { return saved(game, SOKey::cardCollected("12")); }, 2));
  EXPECT_FALSE(scene->intro());
  // Steps of a quarter second, 10 s at most, stop soon after the achievement is saved. One long
  // wait could run past the banner into the handbook, and the check that no book was requested yet
  // would fail.
  for (int step = 0; step < 40 && !saved(game, SOKey::achieve(10)); ++step) takeRewards(game, 0.25);
  ASSERT_TRUE(saved(game, SOKey::achieve(10)));
  EXPECT_EQ(BooksManager::requested().book, -1) << "the banner comes first";
  closeHandbook(game);
  EXPECT_EQ(BooksManager::requested(), (BooksManager::Request{1, 1, 4}));

  // The telescope, the first game closed, won with the lion found.
  winStudyTelescope(game, *scene);
  EXPECT_TRUE(saved(game, SOKey::achieve(13)));
  EXPECT_TRUE(saved(game, SOKey::achieve(11)));
  EXPECT_TRUE(saved(game, SOKey::clicked("tele")));
  EXPECT_TRUE(game.find("scene22/label-tele"));
  EXPECT_FALSE(game.find("module2/next")) << "only once the banner has gone";
  game.advanceSeconds(0.3);
  // The tail rests at -15 while it is out, as after the chat, and at -100 once it has gone.
  EXPECT_EQ(TailBar::instance().x(), -100);
  takeRewards(game, 3.5);
  EXPECT_TRUE(game.find("module2/next"));
  EXPECT_TRUE(scene->isEnd());

  // The prism to its wall, the thermometer won: their cards and achievements, and no second end.
  const int grants = timesPlayed(game, "getachieve");
  winStudyPrism(game, *scene, [&] { keep(game, "study-wall.png"); });
  EXPECT_TRUE(saved(game, SOKey::cardCollected("5")));
  EXPECT_TRUE(saved(game, SOKey::achieve(12)));
  // The count taken before the prism rises by one for the wall's achievement. It must be the same
  // after the thermometer, whose win comes too late for the end achievement.
  EXPECT_EQ(timesPlayed(game, "getachieve"), grants + 1);
  tapInstrument(game, *scene, Scene22::THERMO);
  const auto thermo = std::dynamic_pointer_cast<ThermoMeter>(scene->game(Scene22::THERMO));
  ASSERT_TRUE(thermo);
  winThermometer(game, *thermo);
  game.advanceSeconds(1);
  game.tap("thermometer/closeBtn");
  ASSERT_TRUE(game.advanceUntil([&] { return !scene->game(Scene22::THERMO); }, 2));
  EXPECT_EQ(timesPlayed(game, "getachieve"), grants + 1);

  // The three labels over the thermometer and under the other two pictures.
  const int thermometer = scene->getChildIndex(scene->instrument(Scene22::THERMO));
  for (const char* label : {"label-thermo", "label-tele", "label-prism"}) {
    const auto shown = game.find(std::string("scene22/") + label);
    ASSERT_TRUE(shown) << label;
    // A higher child index is drawn later, so the labels have to lie between the thermometer and
    // the telescope in the list: above the first, below the second.
    EXPECT_GT(scene->getChildIndex(shown), thermometer) << label;
    EXPECT_LT(scene->getChildIndex(shown), scene->getChildIndex(scene->instrument(Scene22::TELE))) << label;
    EXPECT_FALSE(shown->touchable()) << label;
  }
  game.advanceSeconds(1);
  keep(game, "study-labels.png");

  game.next();
  ASSERT_TRUE(game.advanceUntil([&] { return game.place() == "map 2>3"; }, 5));
  EXPECT_TRUE(game.advanceUntil([&] { return game.saved("userdata0", "lastScene") == "31map"; }, 5));
}

TEST(StudyScene, OnAScreenOfTheDesignSizeATelescopeTapWinsWithoutAGameOrClawAndTheTopBarHides) {
  // With no size given the game runs on the design size, 1024 by 768, which is what this test
  // depends on.
  Game game{studySave()};
  const auto scene = studyReady(game);
  ASSERT_TRUE(scene);
  EXPECT_FALSE(TopBar::instance().visible());
  std::vector<Point> claws;
  for (const auto& child : scene->children()) {
    if (std::dynamic_pointer_cast<Craw>(child)) claws.push_back(child->position());
  }
  EXPECT_EQ(claws, (std::vector<Point>{{194, 598}, {928, 481}}));

  tapInstrument(game, *scene, Scene22::TELE);
  EXPECT_FALSE(scene->game(Scene22::TELE));
  // No opening sound and no game object: the tap itself counts as the win and saves the
  // telescope's achievement at once.
  EXPECT_EQ(timesPlayed(game, "popup"), 0);
  EXPECT_TRUE(saved(game, SOKey::achieve(13)));
  EXPECT_FALSE(saved(game, SOKey::achieve(11))) << "after the first banner";
  // Two banners follow each other, about 3 s each. The first belongs to the telescope; after it
  // the end achievement is saved and its own banner runs, and only when that has gone does Next
  // appear.
  takeRewards(game, 3.2);
  EXPECT_TRUE(saved(game, SOKey::achieve(11)));
  EXPECT_FALSE(game.find("module2/next"));
  takeRewards(game, 3.2);
  EXPECT_TRUE(game.find("module2/next"));
  EXPECT_FALSE(saved(game, SOKey::clicked("tele"))) << "no game was closed";
}

TEST(StudyScene, OnAScreenOfTheDesignSizeATelescopeTapAfterTheEndGrantsOnlyItsOwnAchievement) {
  Game game{studySave()};
  const auto scene = studyReady(game);
  ASSERT_TRUE(scene);
  closeThermometer(game, *scene, false);
  // A lost game still ends the scene, and with no achievement to show, Next is there without
  // waiting for a banner.
  EXPECT_TRUE(game.find("module2/next"));
  tapInstrument(game, *scene, Scene22::TELE);
  // Longer than the two banners of 3.2 s each in the test above, so a wrongly granted end
  // achievement would have been saved by now.
  takeRewards(game, 7);
  EXPECT_TRUE(saved(game, SOKey::achieve(13)));
  EXPECT_FALSE(saved(game, SOKey::achieve(11)));
}

TEST(StudyScene, TheTopBarHidesOnAScreenOfTheDesignSizeOnlyOutsideADebuggingRuntime) {
  // Size and debugging are varied separately: only 1024 by 768 without debugging hides the bar,
  // while either a wider screen or a debugging runtime keeps it. The study is entered from another
  // scene, and the chat need not be skipped to read the bar.
  for (const auto& [size, debug, shown] : {std::tuple{Size{1024, 768}, false, false},
                                           {Size{1280, 800}, false, true},
                                           {Size{1024, 768}, true, true}}) {
    Game game({{"lastScene", "41"}}, {.size = size, .debugRuntime = debug});
    game.start();
    if (debug) game.playGuide();
    MC::instance().gotoModule(2, 1);
    ASSERT_TRUE(game.advanceUntil([] { return studyScene() != nullptr; }, 5));
    game.advanceFrames(2);
    EXPECT_EQ(TopBar::instance().visible(), shown) << size.width << " " << debug;
  }
}

TEST(StudyScene, ATouchOnAnInstrumentKeepsTheTopBarsButtonsOutWhereOneOnTheDeskSendsThemAway) {
  Game game{studySave(), {.size = {1280, 800}}};
  const auto scene = studyReady(game);
  ASSERT_TRUE(scene);
  TopBar& bar = TopBar::instance();
  // The desk first: closing the game ends the scene, and the Next button takes touches of its own.
  for (const bool onInstrument : {false, true}) {
    SCOPED_TRACE(onInstrument ? "instrument" : "desk");
    bar.showBookAndAvatar(false);
    game.advanceSeconds(1);
    // The design is 1024 wide, so an x below that is on the screen and exactly 1024 is just past
    // the right edge, where the buttons go when sent away.
    const double out = bar.bookButton()->x();
    ASSERT_LT(out, 1024);
    if (onInstrument) {
      tapInstrument(game, *scene, Scene22::PRISM);
      ASSERT_TRUE(scene->game(Scene22::PRISM));
    } else {
      game.tap(900, 700);  // in no desk area
    }
    game.advanceSeconds(0.5);
    EXPECT_EQ(bar.bookButton()->x(), onInstrument ? out : 1024);
    if (onInstrument) {
      // The event goes straight to the game in place of a press on its close button, so this round
      // leaves no game open.
      scene->game(Scene22::PRISM)->dispatchEventWith(DurvanGame::GAME_OVER);
      game.advanceFrames(1);
    }
  }
}

TEST(StudyScene, OnlyTheFirstGameClosedInAVisitCanEarnTheEndAchievement) {
  // Each row gives the results of the closes in order, for one visit or two. An empty second list
  // means that the study is not entered again.
  struct Case {
    const char* name;
    std::vector<bool> visit1, visit2;  // the thermometer closed won or not, in order
    bool earned;
  };
  // In "won later" the lost first close uses up the visit's chance, so the win after it earns
  // nothing. The last row begins the same way, but entering the study anew gives a new chance, and
  // the win there is again a first close.
  for (const Case& c : std::vector<Case>{{"won first", {true}, {}, true},
                                         {"lost first", {false}, {}, false},
                                         {"won later", {false, true}, {}, false},
                                         {"won on a new visit", {false, true}, {true}, true}}) {
    SCOPED_TRACE(c.name);
    Game game{studySave(), {.size = {1280, 800}}};
    auto scene = studyReady(game);
    ASSERT_TRUE(scene);
    for (const bool won : c.visit1) {
      closeThermometer(game, *scene, won);
      // Every close gets time for a possible banner before the next one, so Next must show after
      // the first close and stay through the later ones.
      takeRewards(game, 3.5);
      EXPECT_TRUE(game.find("module2/next"));
    }
    if (!c.visit2.empty()) {
      scene = visitAgain(game);
      ASSERT_TRUE(scene);
      for (const bool won : c.visit2) closeThermometer(game, *scene, won);
      takeRewards(game, 3.5);
    }
    EXPECT_EQ(saved(game, SOKey::achieve(11)), c.earned);
  }
}

TEST(StudyScene, AGamesLabelComesAtItsFirstCloseWonOrNotAndFromTheStartOnTheNextVisit) {
  Game game{studySave(), {.size = {1280, 800}}};
  auto scene = studyReady(game);
  ASSERT_TRUE(scene);
  EXPECT_FALSE(game.find("scene22/label-thermo"));
  closeThermometer(game, *scene, false);
  EXPECT_TRUE(game.find("scene22/label-thermo"));
  EXPECT_TRUE(saved(game, SOKey::clicked("thermo")));
  takeRewards(game, 0.5);
  closeThermometer(game, *scene, true);
  // Finding by name would succeed with one label or with several, so the children are counted to
  // catch a duplicate.
  int labels = 0;
  for (const auto& child : scene->children()) labels += child->name() == "label-thermo";
  EXPECT_EQ(labels, 1) << "a second close adds none";

  tapInstrument(game, *scene, Scene22::PRISM);
  ASSERT_TRUE(scene->game(Scene22::PRISM));
  game.advanceSeconds(0.6);
  // Marked as won by hand, so the dragons and the wall need not be played; only the close matters
  // for the label.
  scene->game(Scene22::PRISM)->setIsWin(true);
  game.tap("triangularprism/closeBtn");
  ASSERT_TRUE(game.advanceUntil([&] { return !scene->game(Scene22::PRISM); }, 2));
  EXPECT_TRUE(game.find("scene22/label-prism"));

  scene = visitAgain(game);
  ASSERT_TRUE(scene);
  EXPECT_TRUE(game.find("scene22/label-thermo"));
  EXPECT_TRUE(game.find("scene22/label-prism"));
  // The telescope was not opened in the first visit, so it has no label here, while the two games
  // closed then have theirs before any tap.
  EXPECT_FALSE(game.find("scene22/label-tele"));
  const int thermometer = scene->getChildIndex(scene->instrument(Scene22::THERMO));
  EXPECT_GT(scene->getChildIndex(game.find("scene22/label-prism")), thermometer);
  EXPECT_LT(scene->getChildIndex(game.find("scene22/label-prism")),
            scene->getChildIndex(scene->instrument(Scene22::TELE)));
}

TEST(StudyScene, TheNotesAloneEarnNothingTheClosedPotCompletesTheDeskAndASecondPotStillOpensTheHandbook) {
  Game game{studySave(), {.size = {1280, 800}}};
  const auto scene = studyReady(game);
  ASSERT_TRUE(scene);
  for (const int area : {1, 3, 2, 0}) game.tap(deskSpot(area).x, deskSpot(area).y);
  // The same note again while it shows only hides it.
  game.tap(deskSpot(0).x, deskSpot(0).y);
  // Time for the note to shrink away; after it both the scene's reference and the node itself must
  // be gone.
  game.advanceSeconds(0.6);
  EXPECT_FALSE(scene->noteBubble());
  EXPECT_FALSE(game.find("scene22/prompt"));
  game.advanceSeconds(5);
  EXPECT_FALSE(saved(game, SOKey::achieve(10)));

  // Closed by its button: the card and the achievement, no handbook.
  game.tap(deskSpot(Scene22::WATER_POT).x, deskSpot(Scene22::WATER_POT).y);
  ASSERT_TRUE(scene->intro());
  game.advanceFrames(2);
  game.click("itemIntro/close");
  ASSERT_TRUE(game.advanceUntil([&] { return !scene->intro(); }, 2));
  // Time for the card and the banner to pass. A handbook that merely waited behind them would have
  // been requested by then, so -1 shows that the button's way out asks for none.
  takeRewards(game, 7);
  EXPECT_TRUE(saved(game, SOKey::cardCollected("12")));
  EXPECT_TRUE(saved(game, SOKey::achieve(10)));
  EXPECT_EQ(BooksManager::requested().book, -1);

  // A second pot through its hot area: no card, but the handbook at the relics' fourth page.
  game.tap(deskSpot(Scene22::WATER_POT).x, deskSpot(Scene22::WATER_POT).y);
  ASSERT_TRUE(scene->intro());
  game.advanceFrames(2);
  game.tap(potHotSpot.x, potHotSpot.y);
  ASSERT_TRUE(game.advanceUntil([&] { return game.find("handbook") != nullptr; }, 2));
  // Still one of each, both from the first pot: the second visit to the pot repeats no reward, and
  // the handbook therefore opens with nothing to wait for.
  EXPECT_EQ(timesPlayed(game, "getcard"), 1);
  EXPECT_EQ(timesPlayed(game, "getachieve"), 1);
  EXPECT_EQ(BooksManager::requested(), (BooksManager::Request{1, 1, 4}));
}

TEST(StudyScene, TheIntroductionsCloseButtonWithoutItsPicturesIsDrawnPlainlyAndCloses) {
  // Declared before the game so that it is destroyed after it: the game reads its assets from this
  // folder for as long as it lives.
  const engine::testing::TempFolder folder;
  const auto pack = folder.path() / "app";
  // The pack is copied because two pictures are deleted from it; removing them from the original
  // would break the other tests that use it.
  std::filesystem::copy(engine::testing::standInPack(), pack, std::filesystem::copy_options::recursive);
  for (const char* name : {"button_close.png", "button_close_down.png"})
    std::filesystem::remove(pack / "assets/common" / name);
  Game game{studySave(), {.assets = pack}};
  // These two pictures are absent on purpose, so they are named to the game up front.
  game.failOnMissingPictures({"button_close", "button_close_down"});
  const auto scene = studyReady(game);
  ASSERT_TRUE(scene);
  game.tap(deskSpot(Scene22::WATER_POT).x, deskSpot(Scene22::WATER_POT).y);
  ASSERT_TRUE(scene->intro());
  game.advanceFrames(2);
  // This path exists when the button is drawn from a plain shape with a text label instead of its
  // pictures.
  const auto label = game.find<TextField>("itemIntro/close/plain/label");
  ASSERT_TRUE(label) << "not drawn plainly";
  EXPECT_EQ(label->text(), "关闭");
  game.click("itemIntro/close");
  EXPECT_TRUE(game.advanceUntil([&] { return !scene->intro(); }, 2)) << "the introduction stays";
}

TEST(StudyScene, WithTheWallsCardAndAchievementEarnedTheWallStartsAtOnce) {
  auto save = studySave();
  // Both rewards that stand between the lit dragons and the wall are marked as earned before the
  // game starts, so the win has nothing to grant or wait for.
  save[SOKey::cardCollected("5")] = true;
  save[SOKey::achieve(12)] = true;
  Game game{save, {.size = {1280, 800}}};
  const auto scene = studyReady(game);
  ASSERT_TRUE(scene);
  tapInstrument(game, *scene, Scene22::PRISM);
  const auto prism = std::dynamic_pointer_cast<TriangularPrism>(scene->game(Scene22::PRISM));
  ASSERT_TRUE(prism);
  lightAllDragons(game, *prism);
  const double lit = game.seconds();
  ASSERT_TRUE(game.advanceUntil([&] { return game.find("triangularprism/wall") != nullptr; }, 4));
  // The clock starts when the last dragon is lit; a card or banner in between would push the wall
  // well past the 2.5 s that the tolerance allows.
  EXPECT_NEAR(game.seconds() - lit, 2.3, 0.2) << "the dragons fade and the wall follows, with no rewards between";
  EXPECT_EQ(timesPlayed(game, "getcard"), 0);
  EXPECT_EQ(timesPlayed(game, "getachieve"), 0);
}

TEST(StudyScene, LeavingTheStudyTakesAnOpenIntroductionAndAGameAwaitingItsWallWithIt) {
  for (const bool intro : {true, false}) {
    SCOPED_TRACE(intro ? "introduction" : "prism");
    Game game{studySave(), {.size = {1280, 800}}};
    const auto scene = studyReady(game);
    ASSERT_TRUE(scene);
    // A weak reference, so that the test does not keep the object alive by itself. The strong ones
    // in the branches below end with their blocks, before the study is left.
    Weak<DisplayObject> open;
    if (intro) {
      game.tap(deskSpot(Scene22::WATER_POT).x, deskSpot(Scene22::WATER_POT).y);
      ASSERT_TRUE(scene->intro());
      open = scene->intro();
    } else {
      tapInstrument(game, *scene, Scene22::PRISM);
      const auto prism = std::dynamic_pointer_cast<TriangularPrism>(scene->game(Scene22::PRISM));
      ASSERT_TRUE(prism);
      lightAllDragons(game, *prism);
      open = prism;
      game.advanceSeconds(0.5);  // the card is up; the wall waits for it and the banner
    }
    MC::instance().gotoModule(2, 0);
    // Leaves time for whatever was pending, such as the wall that waits for the rewards, to go off
    // if leaving had not stopped it.
    game.advanceSeconds(8);
    EXPECT_TRUE(scene->disposed());
    const auto left = open.lock();
    // Two outcomes are fine: the object is destroyed, or something still holds it but it is
    // disposed and out of the display tree. The scene is held by this test, so for it only the
    // disposed flag can be checked.
    EXPECT_TRUE(!left || (left->disposed() && !left->parent()));
    EXPECT_FALSE(game.find("itemIntro"));
    EXPECT_FALSE(game.find("triangularprism"));
  }
}

}  // namespace
}  // namespace app
