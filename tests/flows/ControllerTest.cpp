/*
 * Plays whole stretches of the game through the Game harness and checks where MC's calls lead and
 * what state they leave. A test starts from a saved resume code, acts through the harness or
 * straight on MC, and reads the result from game.place(), the stored user data and the display
 * tree. MC and TopBar are reached as global instances, so they belong to whichever Game is alive.
 * Most steps depend on the one before: a module must be played out before its map shows, and the
 * map before the next module opens.
 */
#include "app/models/SOService.h"
#include "app/sound/SoundAssets.h"
#include "app/views/global/TopBar.h"
#include "app/views/global/books/BooksManager.h"
#include "engine/ui/PopUpManager.h"
#include "tests/app/Game.h"

namespace app {
namespace {

// A save that holds nothing but the resume code, so the other keys are as in a store where they
// were not yet written.
Json::object_t at(const char* code) { return {{"lastScene", code}}; }

// Names the children of main from the bottom up, each followed by a space, which is why the
// expected strings end in one. Unnamed children are left out and cannot upset the comparison.
std::string layers() {
  std::string order;
  for (const auto& child : MC::instance().main->children()) {
    if (!child->name().empty()) order += child->name() + " ";
  }
  return order;
}

TEST(Controller, TheWholeDayLeadsToTheEndingAndThenTheMenu) {
  const TempFolder saves;
  {
    Game game(at("11"), {.dataDir = saves.path()});
    game.start();
    MC& mc = MC::instance();
    // Counts positions on the road, not the digits in the module names: position 0 is module1 and
    // position 1 is module6, so "map 0>1" opens module6.
    int index = 0;
    for (const std::string next : {"module6", "module2", "module3", "module4", "module5"}) {
      // Holding the module keeps it alive after MC has moved on, so that its state can still be
      // read: hidden but not disposed under the map, disposed once the next module is in.
      const auto left = mc.currentModule;
      game.playModule();
      EXPECT_EQ(game.place(), "map " + std::to_string(index) + ">" + std::to_string(index + 1));
      EXPECT_EQ(mc.moduleIndex(), index);
      EXPECT_EQ(game.saved("userdata0", "completedModules").back(), index);
      EXPECT_FALSE(left->visible() || left->disposed());
      game.playMap();
      EXPECT_EQ(game.place(), next + " -1");
      // MC keeps the old index as long as the map shows; it moves up when the next module opens,
      // hence the increment only here.
      EXPECT_EQ(mc.moduleIndex(), ++index);
      EXPECT_TRUE(left->disposed());
    }
    // A stray sprite in the layer. The count of 0 at the ending shows that it is cleared away
    // along with the module.
    mc.addMC(make<classic::Sprite>());
    game.playModule();
    EXPECT_EQ(game.place(), "interlude");
    game.skipInterlude();
    EXPECT_EQ(game.place(), "endscene");
    EXPECT_EQ(game.saved("userdata0", "completedModules"), Json::array({-1, 0, 1, 2, 3, 4}));
    EXPECT_EQ(game.saved("userdata0", "lastScene"), "end");
    EXPECT_EQ(mc.moduleIndex(), -1);
    EXPECT_EQ(mc.mcLayer->numChildren(), 0);
    EXPECT_EQ(*SoundAssets::crtBGM, "gameBGM");
    EXPECT_FALSE(TopBar::instance().visible());

    game.finishEnding("谢谢");
    EXPECT_EQ(game.place(), "menu");
    EXPECT_THAT(game.sounds().sounding(), ::testing::Contains("main"));
  }
  // The block above has ended the first game before a second one opens the same folder, so this
  // one can start only from what was stored.
  Game nextDay({}, {.dataDir = saves.path()});
  nextDay.start();
  nextDay.playStop(1);
  EXPECT_EQ(nextDay.place(), "module1 -1");
}

TEST(Controller, GoingToAModuleClosesTheBookAndDropsWhatWasPending) {
  Game game(at("41"));
  game.start();
  MC& mc = MC::instance();
  int calls = 0;
  const auto old = mc.currentModule;
  // Due after one second, while the test runs two after the jump; a count of 0 means that the jump
  // dropped the call.
  delayedCall(1, counting(calls));
  game.openBook(1, 0);
  // The road's positions end at 5, so 6 leads nowhere and must leave the open book alone.
  mc.gotoModule(6);
  EXPECT_TRUE(game.find("handbook"));
  mc.gotoModule(4, 2);
  game.advanceSeconds(2);
  EXPECT_EQ(game.place(), "module4 2");
  EXPECT_FALSE(game.find("handbook"));
  EXPECT_TRUE(old->disposed());
  EXPECT_TRUE(mc.mcLayer->visible() && mc.topBarLayer->visible());
  EXPECT_TRUE(TopBar::instance().visible()) << "the scene shows it";
  EXPECT_EQ(calls, 0);
}

TEST(Controller, TheMenuLiesBeneathTheLayerBelowTheBooks) {
  // The map switches the layers once its task line has closed.
  const std::function<void(Game&)> raisers[] = {[](Game& game) { game.openBook(0); },
                                                [](Game& game) {
                                                  Map::show(0, 1);
                                                  game.waitForLion();
                                                }};
  for (const auto& raiseBooks : raisers) {
    Game game(at("x1"));
    game.start();
    MC& mc = MC::instance();
    mc.showMenu();
    // A second call must not add a second menu: the name appears once in the order below.
    mc.showMenu();
    game.waitForLion();
    // The layer right below bookLayer is contentLayer here, so the menu goes beneath that. Once
    // the books are raised it is mapLayer, and the menu moves up to lie between contentLayer and
    // mapLayer.
    EXPECT_EQ(layers(), "menu contentLayer bookLayer mapLayer topBarLayer ");
    mc.hideMenu();
    raiseBooks(game);
    mc.showMenu();
    game.waitForLion();
    EXPECT_EQ(layers(), "contentLayer menu mapLayer bookLayer topBarLayer ");
    mc.switchWOTB();
    mc.switchLayer(true);
    EXPECT_EQ(layers(), "contentLayer menu bookLayer mapLayer topBarLayer ");
  }
}

TEST(Controller, RestartAfterASwitchStartsTheNewPlayersRoadAndKeepsTheOldOnes) {
  Game game(at("42"));
  game.start();
  // Left open on purpose, as the restart has to take the open book away too.
  game.openBook(0, 0);
  SOService::instance().editUser(1, UserVO{"小美", "2018-12-31", 1}, true);
  MC::instance().restart();
  game.advanceFrames(2);
  EXPECT_EQ(game.place(), "interlude");
  game.skipInterlude();
  EXPECT_EQ(game.place(), "guide");
  EXPECT_FALSE(game.find("usercenter") || MC::instance().currentModule);
  EXPECT_EQ(MC::instance().moduleIndex(), -1);

  game.playGuide();
  // Back to the first player, whose code "42" was stored before the switch and must still lead to
  // module4's scene 1.
  SOService::instance().changeUser(0);
  MC::instance().restart();
  game.advanceFrames(2);
  EXPECT_EQ(game.place(), "module4 1");
}

// A player switched away while a map is bound for the next module comes back to that map, not to a scene the
// trip would lead to.
TEST(Controller, APlayerSwitchedAwayFromAMapComesBackToIt) {
  for (const auto& [code, place] : {std::pair{"31map", "map 2>3"}, {"61map", "map 0>1"}}) {
    SCOPED_TRACE(code);
    Game game(at(code));
    game.start();
    game.waitForLion();
    ASSERT_EQ(game.place(), place);
    SOService::instance().editUser(1, UserVO{"小美", "2018-12-31", 1}, true);
    MC::instance().restart();
    game.advanceFrames(2);
    // The restart for the second player must not overwrite the first one's code, or the way back
    // below would lead elsewhere.
    EXPECT_EQ(game.saved("userdata0", "lastScene"), code);
    game.skipInterlude();
    game.playGuide();
    SOService::instance().changeUser(0);
    MC::instance().restart();
    game.advanceFrames(2);
    EXPECT_EQ(game.place(), place);
    EXPECT_EQ(game.saved("userdata0", "lastScene"), code);
  }
}

TEST(Controller, ATouchEndingOnALayerSendsTheTopBarsButtonsAway) {
  Game game(at("41"));
  game.start();
  game.toQuietScene();
  const auto& avatar = TopBar::instance().avatarButton();
  TopBar::instance().showBookAndAvatar(false);
  game.advanceSeconds(1);
  // With the content disabled, a whole tap must leave the buttons out. Enabled again, the press
  // alone changes nothing either; the release is what sends them off to the left by their own
  // width.
  MC::instance().setContentEnable(false);
  game.tap(500, 400);
  MC::instance().setContentEnable(true);
  game.press({500, 400});
  game.advanceSeconds(1);
  EXPECT_EQ(avatar->x(), 0);
  game.release({500, 400});
  game.advanceSeconds(1);
  EXPECT_EQ(avatar->x(), -avatar->width());
}

TEST(Controller, AModalPopUpDimsAndBlocksTheWholeDesignSpace) {
  Game game(at("41"), {.size = {1920, 1080}});
  game.start();
  PopUpManager::current().addPopUp(make<Quad>(10, 10));
  EXPECT_EQ(game.find("Main/cover")->alpha(), 0.4);
  // A point 100 units in from the lower right corner of the 1024 by 768 space, far outside the 10
  // by 10 pop-up, so the cover has to reach there to stop the tap.
  game.tap(924, 668);
  game.advanceFrames(2);
  EXPECT_EQ(game.place(), "module4 0");
}

}  // namespace
}  // namespace app
