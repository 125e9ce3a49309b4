/*
 * Checks how saved flags and records come back through DC as achievements, collected cards and
 * mini-game records. The tests write keys with SOService::setSO, read them through DC, and switch
 * users to see that one player's keys do not show for another. Achievement keys use the slot
 * number, while the list DC returns leaves out the empty slots and closes up, so the two
 * numberings drift apart after slot 4.
 */
#include "app/controllers/DC.h"

#include "app/models/AchieveVO.h"
#include "app/models/SOService.h"
#include "engine/text/Unicode.h"
#include "tests/Support.h"

namespace app {
namespace {

using ::testing::Each;
using ::testing::Field;

// Members are initialised in declaration order, so the driver exists before either instance() is
// called.
struct Rewards : ::testing::Test {
  Driver driver;
  SOService& so = SOService::instance();
  DC& dc = DC::instance();
};

TEST(AchieveVO, HasTwentyEightAchievementsInThirtyFourSlots) {
  std::vector<int> empty;
  for (int n = 0; n < std::ssize(AchieveVO::achieveList); ++n) {
    const auto& slot = AchieveVO::achieveList[n];
    if (!slot) {
      empty.push_back(n);
      continue;
    }
    // Lengths are counted in UTF-16 units, not bytes: four of these characters take 12 bytes in
    // UTF-8 but count as 4.
    EXPECT_EQ(utf16Length(slot->title), 4) << n;
    EXPECT_GT(utf16Length(slot->howTo), 1) << n;
  }
  EXPECT_EQ(AchieveVO::achieveList.size(), 34u);
  EXPECT_THAT(empty, ElementsAre(5, 8, 9, 22, 24, 25));
  EXPECT_EQ(AchieveVO::achieveList[6]->title, "不忘祖训");
  EXPECT_EQ(AchieveVO::achieveList[6]->howTo, "找到“圣训”和“实录”");
  EXPECT_EQ(AchieveVO::achieveList[13]->title, "高瞻远瞩");
  EXPECT_EQ(AchieveVO::achieveList[13]->howTo, "望远镜最清晰状态下，找到小狮子");
}

TEST_F(Rewards, AchievementsAreListedWithoutTheirNumbersAndEarnedPerPlayer) {
  const auto fresh = dc.getAchievementData();
  ASSERT_EQ(fresh.size(), 28u);
  EXPECT_THAT(fresh, Each(Field(&DC::AchievementData::earned, 0)));
  EXPECT_EQ(fresh.front(), (DC::AchievementData{"虚心好学", "将养心殿后殿的所有房间都点击一遍", 0}));
  EXPECT_EQ(fresh.back(), (DC::AchievementData{"赫赫有名", "获得所有成就", 0}));

  // Entry 5 is achievement 6, past the first empty slot; a flag that is not true earns nothing.
  so.setSO("6_achieve", true);
  // Slot 33 comes out as entry 27, because all six empty slots lie before it.
  so.setSO("33_achieve", true);
  so.setSO("7_achieve", "true");
  // Slot 5 is empty, so this flag has no entry to mark; entry 5 is earned through slot 6 above.
  so.setSO("5_achieve", true);
  auto earned = [this] {
    std::vector<int> at;
    const auto list = dc.getAchievementData();
    for (int i = 0; i < std::ssize(list); ++i) {
      if (list[i].earned == 1) at.push_back(i);
    }
    return at;
  };
  EXPECT_THAT(earned(), ElementsAre(5, 27));
  EXPECT_EQ(dc.getAchievementData()[5].title, "不忘祖训");

  so.changeUser(1);
  EXPECT_THAT(earned(), IsEmpty());
  so.setSO("0_achieve", true);
  EXPECT_THAT(earned(), ElementsAre(0));
  so.changeUser(0);
  EXPECT_THAT(earned(), ElementsAre(5, 27));
}

TEST_F(Rewards, ACardIsCollectedWhenItsFlagIsSet) {
  so.setSO("collection_card_3collected", true);
  EXPECT_TRUE(dc.testCollectionIsOpend("3"));
  // Id 13 also ends in 3, so matching only the end of an id would show up here.
  EXPECT_FALSE(dc.testCollectionIsOpend("13"));
  EXPECT_FALSE(dc.testCollectionIsOpend("4"));
  so.changeUser(2);
  EXPECT_FALSE(dc.testCollectionIsOpend("3"));
}

TEST_F(Rewards, GameRecordsAreReadFromTheStoreOnEveryCall) {
  // The fields are name, position, stars, opened, easy record and hard record. Records are text,
  // with "0" standing for none.
  const std::vector<GameDataVO> fresh{
      {"百步穿杨", 0, 0, false, "0", "0"},
      {"吉祥菜名", 1, 0, false, "0", "0"},
      {"银牌试毒", 2, 0, false, "0", "0"},
      {"粉墨登场", 3, 0, false, "0", "0"},
  };
  EXPECT_EQ(dc.getGameDatas(), fresh);

  // The archery game was opened and never won; the menu game has a hard record of 1 min 5 s and an easy
  // record of 0, which is none; the dish game's records were left by a player who never opened it; the opera
  // game has its best stars and both records.
  const Json::object_t save{
      {"archergame", true},          {"menugame", true},       {"menugamegameresult0", 0},
      {"menugamegameresult1", 1950}, {"menugameNumStars", 2},  {"dishgamegameresult0", 40},
      {"dishgameNumStars", 1},       {"operagame", true},      {"operagamegameresult0", 12},
      {"operagamegameresult1", 30},  {"operagameNumStars", 3},
  };
  // The hard menu record is stored as 1950, which is 65 s at 30 to the second, and DC hands that
  // count on as text without formatting it.
  for (const auto& [key, value] : save) so.setSO(key, value);
  EXPECT_THAT(dc.getGameDatas(), ElementsAre(GameDataVO{"百步穿杨", 0, 0, true, "0", "0"},
                                             GameDataVO{"吉祥菜名", 1, 2, true, "0", "1950"},
                                             GameDataVO{"银牌试毒", 2, 1, false, "0", "0"},
                                             GameDataVO{"粉墨登场", 3, 3, true, "12", "30"}));
  so.changeUser(1);
  EXPECT_EQ(dc.getGameDatas(), fresh);
}

}  // namespace
}  // namespace app
