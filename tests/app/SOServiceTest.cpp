#include "app/models/SOService.h"

#include "engine/core/LocalTime.h"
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
  const std::string before = SOService::dateToString(today());
  EXPECT_FALSE(so.getUserInfo(1));
  const std::string birthday = so.getUserInfo(0)->birthday;
  EXPECT_TRUE(birthday == before || birthday == SOService::dateToString(today()));
  const Json first{{"username", "我是小皇帝"}, {"birthday", birthday}, {"avatarIndex", 0}};
  EXPECT_EQ(driver.saved("userInfo", "users"), Json::array({first, nullptr, nullptr}));

  so.editUser(2, mei, false);
  so.editUser(0, std::nullopt, true);
  EXPECT_EQ(so.getUserInfo(2), mei);
  EXPECT_EQ(driver.saved("userInfo", "users")[0]["username"], "我是小皇帝");
  EXPECT_TRUE(driver.saved("userInfo", "lastUser").is_null());
}

TEST_F(PlayerStore, EachPlayerHasFourHintsOfTheirOwn) {
  std::vector<bool> offered;
  for (int i = 0; i < 6; ++i) offered.push_back(so.checkHintCount(SOKey::clockhintCount));
  EXPECT_THAT(offered, ElementsAre(true, true, true, true, false, false));
  EXPECT_EQ(driver.saved("userdata0", "clockhintCount"), 4);
  so.changeUser(1);
  EXPECT_TRUE(so.checkHintCount(SOKey::clockhintCount));
  EXPECT_EQ(driver.saved("userdata1", "clockhintCount"), 1);
}

TEST_F(PlayerStore, AModuleOpensOnceTheOneBeforeItIsCompleted) {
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

TEST_F(PlayerStore, EditingWithChangeSwitchesTheStoreOnlyAtTheNextInit) {
  so.setSO(SOKey::lastScene, "21");
  so.editUser(2, mei, true);
  so.changeUser(2);  // already current
  EXPECT_EQ(so.getSO(SOKey::lastScene), "21");
  so.init();
  EXPECT_TRUE(so.getSO(SOKey::lastScene).is_null());
}

TEST_F(PlayerStore, ValuesOfTheWrongKindAndSlotsOutOfRangeDoNoHarm) {
  so.setUserSO(SOKey::lastUser, 7);
  so.setUserSO(SOKey::users, Json::array({"text", Json{{"avatarIndex", 99}}}));
  so.setSO(SOKey::completedModules, "none");
  EXPECT_EQ(so.getLastUser(), 0);
  EXPECT_EQ(so.getUserInfo(1)->avatarIndex, 3);
  EXPECT_FALSE(so.getUserInfo(3) || so.deleteUser(-1));
  so.completeModule(0);
  EXPECT_TRUE(so.isModuleCompleted(1));
}

TEST(Birthday, ReadsBackAsWritten) {
  for (const auto& [date, text] : {std::pair{2019y / 1 / 7, "2019-01-07"},
                                   {2016y / 12 / 31, "2016-12-31"},
                                   {2020y / 8 / 9, "2020-08-09"}}) {
    EXPECT_EQ(SOService::dateToString(date), text);
    EXPECT_TRUE(SOService::StringToDate(text) == date) << text;
  }
  for (const char* text : {"", "2019", "2019-13-01", "2019-02-30"})
    EXPECT_FALSE(SOService::StringToDate(text).ok()) << text;
}

}  // namespace
}  // namespace app
