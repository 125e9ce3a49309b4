/*
 * Checks how players and their progress are kept. The "userInfo" store holds three player slots
 * and the number of the last player, and a "userdata" store for each slot holds that player's
 * progress. changeUser() moves to another slot and its store together, while editUser() with its
 * last argument true moves the number alone until init() runs. Many checks read the driver's saves
 * instead of asking the service, so they see what was really written.
 */
#include "app/models/SOService.h"

#include "engine/core/LocalTime.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Stores.h"
#include "tests/Support.h"

namespace app {
namespace {

using namespace std::chrono_literals;

struct PlayerStore : ::testing::Test {
  Driver driver;
  SOService& so = SOService::instance();
  const UserVO mei{"小美", "2018-12-31", 2};
};

TEST_F(PlayerStore, TheFirstPlayerIsMadeWhenAskedForAndWheneverSlotZeroIsEmpty) {
  EXPECT_FALSE(so.getUserInfoList());
  EXPECT_EQ(so.getLastUser(), 0);
  // The day is read before and after the player is made, so a run that passes midnight still finds
  // its birthday.
  const std::string before = SOService::dateToString(today());
  EXPECT_FALSE(so.getUserInfo(1));
  const std::string birthday = so.getUserInfo(0)->birthday;
  EXPECT_TRUE(birthday == before || birthday == SOService::dateToString(today()));
  const Json first{{"username", "我是小皇帝"}, {"birthday", birthday}, {"avatarIndex", 0}};
  EXPECT_EQ(driver.saved("userInfo", "users"), Json::array({first, nullptr, nullptr}));

  so.editUser(2, mei, false);
  so.editUser(0, std::nullopt, true);
  EXPECT_EQ(so.getUserInfo(2), mei);
  // Slot 0 was just emptied, yet it holds the default player again, while slot 2 keeps its own.
  // The edit asked for a change of player, but lastUser is still unwritten.
  EXPECT_EQ(driver.saved("userInfo", "users")[0]["username"], "我是小皇帝");
  EXPECT_TRUE(driver.saved("userInfo", "lastUser").is_null());
}

TEST_F(PlayerStore, EachPlayerHasFourHintsOfTheirOwn) {
  std::vector<bool> offered;
  for (int i = 0; i < 6; ++i) offered.push_back(so.checkHintCount(SOKey::clockhintCount));
  EXPECT_THAT(offered, ElementsAre(true, true, true, true, false, false));
  // The two refused calls are not counted, so the saved number stays at four.
  EXPECT_EQ(driver.saved("userdata0", "clockhintCount"), 4);
  so.changeUser(1);
  EXPECT_TRUE(so.checkHintCount(SOKey::clockhintCount));
  EXPECT_EQ(driver.saved("userdata1", "clockhintCount"), 1);
}

TEST_F(PlayerStore, AModuleOpensOnceTheOneBeforeItIsCompleted) {
  // isModuleCompleted(n) asks whether n - 1 is in the list. The list starts as [-1], so module 0
  // is open from the start, and module 1 opens once 0 has been added. Completing a module twice
  // adds it once.
  EXPECT_TRUE(so.isModuleCompleted(0));
  EXPECT_EQ(driver.saved("userdata0", "completedModules"), Json::array({-1}));
  EXPECT_FALSE(so.isModuleCompleted(1));
  so.completeModule(0);
  so.completeModule(0);
  EXPECT_TRUE(so.isModuleCompleted(1));
  EXPECT_EQ(driver.saved("userdata0", "completedModules"), Json::array({-1, 0}));
}

TEST_F(PlayerStore, OnlyAnotherPlayerCanBeDeletedAndTheirProgressGoesToo) {
  so.setSO(SOKey::lastScene, "21");
  so.editUser(1, mei, false);
  so.changeUser(1);
  so.setSO(SOKey::lastScene, "34");
  EXPECT_FALSE(so.deleteUser(1));
  EXPECT_EQ(so.getUserInfo(1), mei);
  so.changeUser(0);
  EXPECT_TRUE(so.deleteUser(1));
  EXPECT_FALSE(so.getUserInfo(1));
  EXPECT_TRUE(driver.saved("userdata1", "lastScene").is_null());
  EXPECT_EQ(so.getSO(SOKey::lastScene), "21");
}

// Three players with a resume code each. Slot 0, the current slot, and the slot whose store is open (the one
// left behind when "lastUser" moved on without a restart) are never deleted; a deletion wipes that player's
// store alone.
TEST(PlayerDeletion, NeverTakesSlotZeroOrTheCurrentPlayerAndWipesOnlyTheOneDeleted) {
  // A movedTo of -1 means that lastUser stays with current. With current 1 and movedTo 2, the
  // store of slot 1 is still open while lastUser says 2, so both of those slots must be refused.
  const struct {
    const char* what;
    int current, movedTo, slot;
    bool deleted;
  } cases[] = {
      {"slot 0, another current", 1, -1, 0, false},
      {"slot 0, current", 0, -1, 0, false},
      {"the current slot", 1, -1, 1, false},
      {"the current slot 2", 2, -1, 2, false},
      {"slot 1", 0, -1, 1, true},
      {"slot 2", 1, -1, 2, true},
      {"the open store, lastUser moved on", 1, 2, 1, false},
      {"the slot lastUser moved to", 1, 2, 2, false},
      {"out of range", 0, -1, 3, false},
  };
  const char* codes[] = {"41", "13", "34"};
  for (const auto& [what, current, movedTo, slot, deleted] : cases) {
    SCOPED_TRACE(what);
    // A new driver for each row keeps one row's deletion out of the next.
    Driver driver;
    SOService& so = SOService::instance();
    for (int i = 0; i < 3; ++i) {
      so.editUser(i, UserVO{"p" + std::to_string(i), "2015-06-01", i}, false);
      Stores::current().open("userdata" + std::to_string(i))->set(SOKey::lastScene, codes[i]);
    }
    so.changeUser(current);
    if (movedTo >= 0) so.editUser(movedTo, UserVO{"moved", "2015-06-01", 0}, true);
    EXPECT_EQ(so.deleteUser(slot), deleted);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const bool gone = deleted && i == slot;
      EXPECT_EQ(so.getUserInfo(i).has_value(), !gone);
      EXPECT_EQ(driver.saved("userdata" + std::to_string(i), SOKey::lastScene),
                gone ? Json(nullptr) : Json(codes[i]));
    }
    EXPECT_EQ(so.getSO(SOKey::lastScene), codes[current]) << "the open store";
  }
}

TEST_F(PlayerStore, EditingWithChangeSwitchesTheStoreOnlyAtTheNextInit) {
  so.setSO(SOKey::lastScene, "21");
  so.editUser(2, mei, true);
  so.changeUser(2);  // already current
  EXPECT_EQ(so.getSO(SOKey::lastScene), "21");
  // Until here the store of slot 0 was still open; init() opens the one lastUser names, slot 2,
  // which has no resume code.
  so.init();
  EXPECT_TRUE(so.getSO(SOKey::lastScene).is_null());
}

TEST_F(PlayerStore, ValuesOfTheWrongKindAndSlotsOutOfRangeDoNoHarm) {
  so.setUserSO(SOKey::lastUser, 7);
  so.setUserSO(SOKey::users, Json::array({"text", Json{{"avatarIndex", 99}}}));
  so.setSO(SOKey::completedModules, "none");
  // A last player of 7 reads as slot 0, and below an avatar index of 99 is brought down to 3.
  EXPECT_EQ(so.getLastUser(), 0);
  EXPECT_EQ(so.getUserInfo(1)->avatarIndex, 3);
  EXPECT_FALSE(so.getUserInfo(3) || so.deleteUser(-1));
  so.completeModule(0);
  // The text saved as the list of modules does not stop a new completion from being kept.
  EXPECT_TRUE(so.isModuleCompleted(1));
}

TEST(Birthday, ReadsBackAsWritten) {
  for (const auto& [date, text] : {std::pair{2019y / 1 / 7, "2019-01-07"},
                                   {2016y / 12 / 31, "2016-12-31"},
                                   {2020y / 8 / 9, "2020-08-09"}}) {
    EXPECT_EQ(SOService::dateToString(date), text);
    EXPECT_TRUE(SOService::StringToDate(text) == date) << text;
  }
  // The last text has the right form but names a day that does not exist, so the form alone is not
  // enough.
  for (const char* text : {"", "2019", "2019-13-01", "2019-02-30"})
    EXPECT_FALSE(SOService::StringToDate(text).ok()) << text;
}

}  // namespace
}  // namespace app
