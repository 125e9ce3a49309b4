/*
 * Plays the closing screen inside a running game: it saves the player's finish, takes a message of
 * limited length, reports it to the analytics, then shows what was collected and calls back when
 * closed. The fixture starts the game with analytics switched on, and each test builds the screen
 * itself, as the constructor already writes to the saved data. The helpers work through display
 * names and the recorded analytics calls, so renaming a child breaks them.
 */
#include "app/views/EndScene.h"

#include "app/controllers/Zhuge.h"
#include "app/models/AchieveVO.h"
#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/sound/SoundAssets.h"
#include "app/views/components/ElasticButton.h"
#include "engine/ui/TextInput.h"
#include "tests/app/Game.h"

namespace app {
namespace {

// Before the game starts, so that its analytics records.
struct Reporting {
  Reporting() { Zhuge::supportedForTests = true; }
};

// Bases are built before members, so Reporting has set its flag by the time `game` is constructed
// and started.
struct Ending : ::testing::Test, Reporting {

  Ref<EndScene> shown() {
    auto screen = make<EndScene>(counting(closed));
    return MC::instance().main->addChild(screen);
  }
  std::string counter() { return game.find<TextField>("endscene/message/counter")->text(); }
  std::string typed() { return game.find<TextInput>("endscene/message/input")->text(); }
  // The second after the tap gives the screen time to swap the message panel for the counts.
  void send() {
    game.tap("endscene/message/send");
    game.advanceSeconds(1);
  }
  std::vector<std::vector<std::string>> messages() {
    std::vector<std::vector<std::string>> found;
    for (const auto& call : game.analytics().calls) {
      // The event name is the second entry of a recorded call; the size test passes over calls
      // that have none.
      if (call.size() > 1 && call[1] == "collect") found.push_back(call);
    }
    return found;
  }

  Game game{{{"lastScene", "41"}}};
  // The comma expression starts the game during construction, which works only because `game` is
  // declared above it.
  bool started = (game.start(), true);
  int closed = 0;
};

TEST_F(Ending, MarksThePlayerFinishedAsSoonAsItIsBuilt) {
  // The screen is never put on the stage, so the saved flags can come only from its constructor.
  const auto screen = make<EndScene>(counting(closed));
  EXPECT_EQ(game.saved("userdata0", "finished"), true);
  EXPECT_EQ(game.saved("userdata0", "endscene"), true);
}

// The counter follows the typed length in UTF-16 units, and the input takes no unit past the 120th.
TEST_F(Ending, TheCounterFollowsChineseTextUpToItsLimit) {
  const auto screen = shown();
  game.advanceFrames(1);
  EXPECT_EQ(counter(), "0/120");
  EXPECT_EQ(*SoundAssets::crtBGM, "gameBGM");
  game.tap("endscene/message/input");
  game.type("谢谢小狮子");
  game.advanceFrames(1);
  EXPECT_EQ(counter(), "5/120");
  // The character lies outside the basic plane and takes a surrogate pair in UTF-16, so 5 becomes
  // 7 for one typed character.
  game.type("𠀀");  // two units
  game.advanceFrames(1);
  EXPECT_EQ(counter(), "7/120");

  std::string rest;
  // From 7 to 119 makes 113 one-unit characters, which fills the input to exactly 120.
  for (int i = 7; i < 120; ++i) rest += "宫";
  game.type(rest);
  game.advanceFrames(1);
  EXPECT_EQ(counter(), "120/120");
  // The text is compared as well as the counter: 120/120 would also show if the new character had
  // pushed out an old one.
  const std::string full = typed();
  game.type("殿");
  game.advanceFrames(1);
  EXPECT_EQ(counter(), "120/120");
  EXPECT_EQ(typed(), full);
}

TEST_F(Ending, SendingReportsTheMessageWithoutLoggingItAndShowsTheCounts) {
  // The list has empty slots, which are no achievements and are not counted. Leaving out 30 and 33
  // gives 26 of the 28.
  for (int n = 0; n < AchieveVO::count; ++n) {
    if (AchieveVO::achieveList[n] && n != 30 && n != 33) SOService::instance().setSO(SOKey::achieve(n), true);
  }
  // Ids 0 to 18 are 19 cards, and skipping 4 leaves 18.
  for (int id = 0; id < 19; ++id) {
    if (id != 4) SOService::instance().setSO(SOKey::cardCollected(std::to_string(id)), true);
  }
  for (const int bird : {0, 3, 12}) SOService::instance().setSO(SOKey::birdCatched(bird), true);

  const LogCapture log;
  const auto screen = shown();
  game.tap("endscene/message/input");
  game.type("皇上辛苦了");
  send();
  EXPECT_THAT(messages(), ElementsAre(ElementsAre("onEvent", "collect",
                                                  R"({"action":"message","label":"皇上辛苦了","value":0})")));
  EXPECT_THAT(log.text(), Not(HasSubstr("皇上辛苦了")));
  EXPECT_FALSE(game.find("endscene/message"));
  EXPECT_TRUE(game.find("endscene/bg"));
  EXPECT_EQ(game.find("endscene/endpanel")->position(), (Point{226, 46}));
  EXPECT_EQ(game.find<TextField>("endscene/成就")->text(), "成就：  26 / 28");
  EXPECT_EQ(game.find<TextField>("endscene/卡片")->text(), "卡片：  18 / 19");
  EXPECT_EQ(game.find<TextField>("endscene/小鸟")->text(), "小鸟：  3 / 13");
  EXPECT_EQ(game.find<TextField>("endscene/小鸟")->position(), (Point{403, 555}));
  EXPECT_TRUE(screen->isWin());
  EXPECT_EQ(screen->closeBtn->position(), (Point{950, 700}));
}

TEST_F(Ending, AnEmptyMessageIsSentTooAndClosingCallsBackOnceWithoutGameOver) {
  const auto screen = shown();
  // The end of this screen goes through the callback given to the constructor; the game-over event
  // must stay silent.
  int gameOvers = 0;
  screen->addEventListener(DurvanGame::GAME_OVER, counting(gameOvers));
  send();
  EXPECT_THAT(messages(),
              ElementsAre(ElementsAre("onEvent", "collect", R"({"action":"message","label":"","value":0})")));
  EXPECT_EQ(game.find<TextField>("endscene/成就")->text(), "成就：  0 / 28");
  // Forgets the calls made by sending, so the loop at the end sees only what closing reports.
  game.analytics().calls.clear();

  game.tap("endscene/closeBtn");
  game.advanceSeconds(1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(gameOvers, 0);
  EXPECT_TRUE(screen->disposed());
  EXPECT_FALSE(game.find("endscene"));
  for (const auto& call : game.analytics().calls) EXPECT_NE(call[1], "click");
}

}  // namespace
}  // namespace app
