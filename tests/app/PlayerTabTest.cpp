#include <cstdlib>
#include <filesystem>

#include "app/controllers/DC.h"
#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/sound/SoundAssets.h"
#include "app/views/global/DurvanGuide.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/global/books/components/CurrentUserView.h"
#include "app/views/global/books/components/HeadIcon.h"
#include "app/views/global/books/events/BookEvent.h"
#include "app/views/global/other/ModuleList.h"
#include "engine/assets/AssetStore.h"
#include "engine/display/TouchEvent.h"
#include "tests/app/PlayerTab.h"

namespace app {
namespace {

using Tally = UserInfoScreen::Tally;

Json::object_t at(const char* code) { return {{"lastScene", code}}; }

// Every module open, as after a finished day.
Json::object_t openedAt(const char* code) {
  return {{"lastScene", code}, {"completedModules", Json::array({-1, 0, 1, 2, 3, 4})}};
}

void keep(Game& game, const char* name) {
  if (const char* folder = std::getenv("BOOKS_SCREENSHOTS"))
    game.screenshot(std::filesystem::path(folder) / name);
}

std::vector<std::string> countTexts(const UserInfoScreen& screen) {
  std::vector<std::string> texts;
  for (int i = 0; i < 3; ++i) texts.push_back(screen.countLine(i)->text());
  return texts;
}

// The user centre open on its player tab over a scene.
struct PlayerTab : ::testing::Test {
  explicit PlayerTab(const Json::object_t& save = at("41")) : game(save) {
    game.start();
    game.openBook(0, 0);
    screen = waitForPlayerTab(game);
  }

  Game game;
  Ref<UserInfoScreen> screen;
};

TEST_F(PlayerTab, ANewPlayerHasEarnedNothingOfTheTwentyEightNineteenAndThirteen) {
  ASSERT_TRUE(screen);
  EXPECT_THAT(countTexts(*screen), ElementsAre("成就： 0 / 28", "卡片： 0 / 19", "小鸟： 0 / 13"));
  keep(game, "player-tab.png");
}

// Only what is defined counts: an achievement of an empty slot, a card past the table's end and a bird past
// the last are stored, and left out.
TEST_F(PlayerTab, TheCountsTakeWhatThePlayerEarnedWithinWhatTheTablesDefine) {
  SOService& so = SOService::instance();
  for (const int number : {0, 5, 30, 33}) so.setSO(SOKey::achieve(number), true);
  for (const char* id : {"0", "18", "19"}) so.setSO(SOKey::cardCollected(id), true);
  for (const int bird : {0, 12, 13}) so.setSO(SOKey::birdCatched(bird), true);
  so.setSO(SOKey::birdCatched(4), false);

  const Json table = *BooksManager::getAssetsManager()->getObject("collection");
  EXPECT_EQ(UserInfoScreen::tallies(&table), (std::array<Tally, 3>{Tally{3, 28}, {2, 19}, {2, 13}}));

  // What a tab shows is read when it is shown.
  chooseTab(game, UserCenter::COLLECTION);
  chooseTab(game, UserCenter::USER_INFO);
  ASSERT_TRUE(playerTab(game));
  EXPECT_THAT(countTexts(*playerTab(game)), ElementsAre("成就： 3 / 28", "卡片： 2 / 19", "小鸟： 2 / 13"));
}

TEST_F(PlayerTab, ACardsTableThatIsShortOrMalformedCountsWhatItHolds) {
  SOService& so = SOService::instance();
  for (const char* id : {"0", "2", "3", "18"}) so.setSO(SOKey::cardCollected(id), true);
  const struct {
    const char* what;
    std::optional<Json> table;
    Tally cards;
  } cases[] = {
      {"three cards", Json::parse(R"({"source": [{}, {}, {}]})"), {2, 3}},
      {"no list", Json::parse(R"({"cards": [{}, {}]})"), {0, 0}},
      {"a list that is text", Json::parse(R"({"source": "0123"})"), {0, 0}},
      {"a list, not a table", Json::parse(R"([{}, {}, {}, {}])"), {0, 0}},
      {"no table", std::nullopt, {0, 0}},
  };
  for (const auto& [what, table, cards] : cases) {
    SCOPED_TRACE(what);
    EXPECT_EQ(UserInfoScreen::tallies(table ? &*table : nullptr)[UserInfoScreen::CARDS], cards);
  }
}

TEST_F(PlayerTab, ItShowsItsFirstViewAtOnceAndSaysSoATenthOfASecondLater) {
  BooksManager::closeCtrBook();
  game.advanceFrames(1);
  const auto made = make<UserInfoScreen>();
  int said = 0;
  made->addEventListener(BookEvent::InitViewPlayed, counting(said));
  game.openBook(0, UserCenter::DEVELOPERS);
  game.find<Sprite>("usercenter")->addChild(made);
  EXPECT_TRUE(made->card() && made->moduleList() && made->musicToggle() && made->soundToggle());
  EXPECT_EQ(made->moduleList()->y(), 200);
  game.advanceSeconds(0.05);  // two frames of the stepped clock
  EXPECT_EQ(said, 0);
  game.advanceSeconds(0.06);
  EXPECT_EQ(said, 1);
  // A screen gone before then says nothing.
  const auto gone = make<UserInfoScreen>();
  gone->addEventListener(BookEvent::InitViewPlayed, counting(said));
  game.find<Sprite>("usercenter")->addChild(gone);
  gone->removeFromParent(true);
  game.advanceSeconds(0.2);
  EXPECT_EQ(said, 1);
  made->removeFromParent(true);
}

// A volume as stored, and whether its switch shows muted. A game lowers the music to 0.12 while it runs.
TEST(PlayerTabSwitches, ShowMutedForAStoredZeroOnlyAndUnmuteToSixTenths) {
  const struct {
    const char* what;
    std::optional<double> stored;
    bool muted;
  } cases[] = {
      {"absent", std::nullopt, false},
      {"0", 0.0, true},
      {"0.12", 0.12, false},
      {"0.6", 0.6, false},
      {"1", 1.0, false},
  };
  for (const auto& [what, stored, muted] : cases) {
    SCOPED_TRACE(what);
    Json::object_t save = at("41");
    if (stored) save.insert({{"BGMVOL", *stored}, {"SFXVOL", *stored}});
    Game game(save);
    game.start();
    game.openBook(0, 0);
    const auto screen = waitForPlayerTab(game);
    ASSERT_TRUE(screen);
    for (const bool music : {true, false}) {
      SCOPED_TRACE(music ? "music" : "effects");
      const auto& toggle = music ? screen->musicToggle() : screen->soundToggle();
      const char* key = music ? "BGMVOL" : "SFXVOL";
      const auto volume = [music] { return music ? SoundAssets::bgmVol() : SoundAssets::sfxVol(); };
      EXPECT_EQ(toggle->isSelected(), muted);
      EXPECT_EQ(toggle->upSkin()->visible(), !muted);
      // Muted first, then unmuted, whichever way it starts.
      if (!muted) {
        tapSwitch(game, music);
        EXPECT_TRUE(toggle->isSelected());
        EXPECT_EQ(volume(), 0);
        EXPECT_EQ(game.saved("userdata0", key), 0);
      }
      tapSwitch(game, music);
      EXPECT_FALSE(toggle->isSelected());
      EXPECT_EQ(volume(), UserInfoScreen::unmuted);
      EXPECT_EQ(game.saved("userdata0", key), UserInfoScreen::unmuted);
    }
  }
}

TEST_F(PlayerTab, MutingTheMusicSilencesThePlayingMusicAtOnce) {
  ASSERT_TRUE(screen);
  const std::string music = *SoundAssets::crtBGM;
  ASSERT_FALSE(music.empty());
  const auto volume = [&] {
    double last = -1;
    for (const auto& played : game.sounds().played()) {
      if (played.name == music) last = played.volume;
    }
    return last;
  };
  tapSwitch(game, true);
  EXPECT_EQ(volume(), 0);
  tapSwitch(game, true);
  EXPECT_EQ(volume(), UserInfoScreen::unmuted);
}

// The guide loaded as for a new player and the guide mode on, but step 7's veil taken away, so that the
// button itself takes the touch.
struct ChangePlayer : PlayerTab {
  ChangePlayer() {
    DurvanGuide::init();
    game.advanceFrames(2);
  }
  Ref<DurvanGuide> step() { return game.find<DurvanGuide>("guide"); }

  // Opens the player tab again in guide mode, without step 7.
  void reopenInGuide() {
    BooksManager::closeCtrBook();
    game.advanceFrames(1);
    MC::needGuide = true;
    game.openBook(0, 0);
    screen = waitForPlayerTab(game);
    if (const auto seven = step()) {
      EXPECT_EQ(seven->index(), 7);
      seven->removeFromParent(true);
    }
    MC::instance().main->setTouchable(true);
  }
};

TEST_F(ChangePlayer, ATouchThatBeganOnTheButtonOpensTheChooserWhereverItEnds) {
  ASSERT_TRUE(screen);
  const Point middle = centreOf(*screen->changeUserButton());
  const struct {
    const char* what;
    std::vector<Point> path;
    bool opens;
  } cases[] = {
      {"a tap", {middle}, true},
      {"ended outside", {middle, {middle.x + 200, middle.y + 300}}, true},
      {"ended on the sundial", {middle, {500, 500}}, true},
      {"began outside", {{middle.x + 200, middle.y}, middle}, false},
  };
  for (const auto& [what, path, opens] : cases) {
    SCOPED_TRACE(what);
    reopenInGuide();
    ASSERT_TRUE(screen);
    game.drag(path);
    game.advanceFrames(1);
    const auto eight = step();
    EXPECT_EQ(eight && eight->index() == 8, opens);
    if (eight) eight->removeFromParent(true);
    MC::needGuide = false;
  }
}

// Outside the guide the button opens the chooser over the book, and no guide step comes with it.
TEST_F(ChangePlayer, OutsideTheGuideTheButtonOpensTheChooserAlone) {
  ASSERT_TRUE(screen);
  game.tap("usercenter/changeUser");
  game.advanceSeconds(1);
  EXPECT_FALSE(step());
  EXPECT_EQ(playerTab(game), screen);
  EXPECT_TRUE(waitForWindow(game, screen->chooser()));
  EXPECT_TRUE(MC::instance().main->touchable());
}

// Guide step 7 asks the tab for the chooser; the chooser's step and, once the editor it opens is confirmed,
// the close button's follow, and the book closes onto the map.
TEST_F(ChangePlayer, TheGuidesRoadGoesOnFromStepSevenThroughEightAndFive) {
  BooksManager::closeCtrBook();
  game.advanceFrames(1);
  MC::needGuide = true;
  game.openBook(0, 0);
  std::vector<int> order;
  for (int i = 0; i < 3; ++i) {
    Ref<DurvanGuide> shown;
    const auto stepUp = [&] {
      if (game.find("w_editUser/guidePicture")) game.tap("w_editUser/confirm");
      return (shown = step()) && !shown->disposed();
    };
    ASSERT_TRUE(game.advanceUntil(stepUp, 2)) << i;
    order.push_back(shown->index());
    const Point middle = shown->area().center();
    game.tap(middle.x, middle.y);
    game.advanceFrames(2);
  }
  EXPECT_EQ(order, (std::vector<int>{7, 8, 5}));
  ASSERT_TRUE(game.advanceUntil([&] { return game.find<Map>("map") != nullptr; }, 10));
  EXPECT_FALSE(game.find("usercenter"));
}

// The card shows a copy of the stored record: a name cut to what the name field takes, never within a pair
// of UTF-16 units; an avatar out of range as the nearest; and it writes nothing back.
TEST_F(PlayerTab, TheCardShowsTheStoredPlayerCutToFitAndWritesNothing) {
  ASSERT_TRUE(screen);
  const struct {
    Json record;
    std::string name, avatar;
  } cases[] = {
      {{{"username", "我是小皇帝"}, {"avatarIndex", 2}}, "我是小皇帝", "2"},
      {{{"username", "爱新觉罗弘历"}, {"avatarIndex", 1}}, "爱新觉罗弘", "1"},
      {{{"username", "ab😀cd"}, {"avatarIndex", 3}}, "ab😀c", "3"},
      {{{"username", "abcd😀"}, {"avatarIndex", 0}}, "abcd", "0"},
      {{{"username", 42}, {"avatarIndex", 9}}, "", "3"},
      {{{"avatarIndex", -4}}, "", "0"},
      {{{"username", "小美"}, {"avatarIndex", "2"}}, "小美", "0"},
  };
  SOService& so = SOService::instance();
  so.setUserSO(SOKey::lastUser, 1);
  for (const auto& [record, name, avatar] : cases) {
    SCOPED_TRACE(record.dump());
    const Json users = Json::array(
        {{{"username", "我是小皇帝"}, {"birthday", "2019-01-07"}, {"avatarIndex", 0}}, record, nullptr});
    so.setUserSO(SOKey::users, users);
    chooseTab(game, UserCenter::COLLECTION);
    chooseTab(game, UserCenter::USER_INFO);
    const auto shown = playerTab(game);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->card()->nameField()->text(), name);
    EXPECT_EQ(shown->card()->icon()->index(), avatar);
    ASSERT_TRUE(shown->card()->icon()->picture());
    EXPECT_EQ(shown->card()->icon()->picture()->texture(),
              BooksManager::getTexture("icon_userhead_" + avatar));
    // Read again, as after an edit.
    shown->card()->resetData();
    EXPECT_EQ(shown->card()->nameField()->text(), name);
    EXPECT_EQ(game.saved("userInfo", SOKey::users), users);
  }
}

TEST_F(PlayerTab, TheCardReadsThePlayerAgainWhenAskedAndTakesARecordGiven) {
  ASSERT_TRUE(screen);
  const auto& card = screen->card();
  EXPECT_EQ(card->nameField()->text(), "我是小皇帝");
  SOService::instance().editUser(0, UserVO{"小美", "2018-12-31", 3}, false);
  EXPECT_EQ(card->nameField()->text(), "我是小皇帝") << "a copy, until read again";
  card->resetData();
  EXPECT_EQ(card->nameField()->text(), "小美");
  EXPECT_EQ(card->icon()->index(), "3");
  card->resetData(UserVO{"小明", "2018-12-31", 1});
  EXPECT_EQ(card->nameField()->text(), "小明");
  EXPECT_EQ(card->icon()->index(), "1");
  EXPECT_EQ(card->data()->username, "小明");
}

// An avatar over a probe that notes the touches reaching it.
struct Avatar : PlayerTab {
  Avatar() {
    const auto frame = game.find<Sprite>("usercenter");
    beneath = addQuad(*frame, "beneath", {400, 300, 300, 300});
    beneath->addEventListener(TouchEvent::TOUCH, {beneath.get(), [this](TouchEvent& event) {
                                                    if (event.getTouch(beneath.get(), TouchPhase::Ended))
                                                      ++reachedBeneath;
                                                  }});
    icon = frame->addChild(make<HeadIcon>());
    icon->setPosition(550, 450);
    icon->addEventListener(Event::TRIGGERED, {icon.get(), [this](Event& event) {
                                                triggered.push_back(event.data<std::string>()
                                                                        ? *event.data<std::string>()
                                                                        : std::string("none"));
                                              }});
  }

  Ref<Quad> beneath;
  Ref<HeadIcon> icon;
  int reachedBeneath = 0;
  std::vector<std::string> triggered;
};

TEST_F(Avatar, ShowsNothingWithoutAnIndexAndItsPictureCentredWithOne) {
  EXPECT_FALSE(icon->index());
  EXPECT_FALSE(icon->picture());
  EXPECT_EQ(icon->numChildren(), 0);

  icon->resetIcon("2");
  const Ref<Image> picture = icon->picture();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->texture(), BooksManager::getTexture("icon_userhead_2"));
  EXPECT_THAT(Point(picture->x(), picture->y()), NearPoint(Point{-68, -68}));  // 137 halved, rounded down
  EXPECT_TRUE(picture->visible());

  // The same index again changes nothing, not even what someone else did to the picture.
  picture->setAlpha(0.5);
  icon->resetIcon("2");
  EXPECT_EQ(icon->picture(), picture);
  EXPECT_EQ(picture->alpha(), 0.5);
  EXPECT_EQ(icon->numChildren(), 1);

  icon->resetIcon(std::nullopt);
  EXPECT_FALSE(picture->visible());
  EXPECT_FALSE(icon->index());
  icon->resetIcon("3");
  EXPECT_EQ(icon->picture(), picture) << "one picture, its texture changed";
  EXPECT_EQ(picture->texture(), BooksManager::getTexture("icon_userhead_3"));
  EXPECT_TRUE(picture->visible());
}

TEST_F(Avatar, UntouchableItLetsTouchesThroughAndTouchableItTriggersWithItsIndex) {
  icon->resetIcon("1");
  game.tap(550, 450);
  EXPECT_EQ(reachedBeneath, 1);
  EXPECT_THAT(triggered, IsEmpty());

  icon->setTouchable(true);
  game.tap(550, 450);
  game.drag({{550, 450}, {900, 700}});  // ends off it
  game.drag({{800, 450}, {550, 450}});  // begins off it
  EXPECT_THAT(triggered, ElementsAre("1", "1"));
  EXPECT_EQ(reachedBeneath, 1);

  // Made untouchable while a finger is on it: the lift triggers nothing.
  game.press({550, 450});
  icon->setTouchable(false);
  game.release({550, 450});
  EXPECT_THAT(triggered, ElementsAre("1", "1"));
}

// From a scene, the avatar, then a stop of the sundial: the book closes, and the module opens.
TEST(PlayerTabFlow, TheSundialOfTheTabOpensAModuleAndClosesTheBook) {
  Game game(openedAt("41"));
  game.start();
  ASSERT_EQ(game.place(), "module4 0");
  game.waitForLion();
  ASSERT_TRUE(openPlayerTab(game));
  game.playStop(3);
  EXPECT_EQ(game.place(), "module2 -1");
  EXPECT_FALSE(game.find("usercenter"));
  EXPECT_EQ(BooksManager::state(), BooksManager::State::closed);
  EXPECT_TRUE(MC::instance().main->touchable());
}

TEST(PlayerTabFlow, TheEffectsMutedStayMutedAfterARestart) {
  Game game(at("41"));
  game.start();
  game.waitForLion();
  ASSERT_TRUE(openPlayerTab(game));
  tapSwitch(game, false);
  EXPECT_EQ(SoundAssets::sfxVol(), 0);
  MC::instance().restart();
  game.advanceFrames(2);
  game.skipInterlude();
  ASSERT_TRUE(game.advanceUntil([&] { return game.place() == "module4 0"; }, 10)) << game.place();
  EXPECT_EQ(SoundAssets::sfxVol(), 0);
  game.waitForLion();
  const auto screen = openPlayerTab(game);
  ASSERT_TRUE(screen);
  EXPECT_TRUE(screen->soundToggle()->isSelected());
  EXPECT_FALSE(screen->musicToggle()->isSelected());
}

// The play helper ends where the player leaves: the book closed, the volumes as unmuting leaves them.
TEST(PlayerTabFlow, ThePlayHelperPlaysTheTabToItsEnd) {
  Json::object_t save = openedAt("41");
  save.emplace("SFXVOL", 0);
  Game game(save);
  game.start();
  game.waitForLion();
  playPlayerTab(game, 5);
  EXPECT_FALSE(game.find("usercenter"));
  EXPECT_EQ(SoundAssets::bgmVol(), UserInfoScreen::unmuted);
  EXPECT_EQ(SoundAssets::sfxVol(), UserInfoScreen::unmuted);
  EXPECT_EQ(game.place(), "module4 0");
}

}  // namespace
}  // namespace app
