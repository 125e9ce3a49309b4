#include "app/models/AchieveVO.h"
#include "tests/app/SecondPlayer.h"
#include "tests/app/WholeDay.h"

// The whole day as one new player plays it, from the logo through the guide, all six modules, both books, the
// game centre and the board to the ending and the menu, and the opera once more from there; with what each
// stop earns, all that the day earns, and where a new app goes on from each code saved on the way.
namespace app {
namespace {

using namespace road;

TEST(WholeDay, ANewPlayerEarnsEverythingOnTheWayToTheMenuAndEveryCodeResumesThere) {
  std::map<std::string, std::unique_ptr<TempFolder>> saves;
  {
    Game game({}, {.size = {1280, 800}});
    Watch watch(game);
    const WholeDay day = playTheWholeDay(game);
    if (HasFatalFailure()) return;
    EXPECT_THAT(watch.early, IsEmpty()) << "a Next button showed before its scene was over";

    Rewards expected = expectedOf(wholeDayRoad());
    expected += expectedOf(encoreRoad());
    EXPECT_EQ(day.encore.earned, expected);
    std::set<int> achievements;
    for (int n = 0; n < std::ssize(AchieveVO::achieveList); ++n) {
      if (AchieveVO::achieveList[static_cast<std::size_t>(n)]) achievements.insert(n);
    }
    EXPECT_EQ(achievements.size(), 28u);
    EXPECT_EQ(day.encore.earned.achievements, achievements);
    EXPECT_EQ(day.encore.earned.cards, (std::set<int>{0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}))
        << "nothing grants card 4";
    EXPECT_EQ(day.encore.earned.birds, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    expectTheGamesRecords(day.encore.earned);
    EXPECT_THAT(watch.codes, ElementsAre("11map", "11", "12", "13", "14", "61map", "61", "62", "21map", "21", "22",
                                         "31map", "31", "34", "32", "33", "41map", "41", "42", "43", "44", "51map",
                                         "51", "52", "end"));
    saves = std::move(watch.saves);
    // A second player borrows the device at the end of the day and leaves it all as it was; the first one,
    // who has seen the ending, comes back to the menu.
    playASecondPlayer(game, "menu");
    if (HasFatalFailure()) return;
    EXPECT_EQ(rewardsNow(), day.encore.earned);
  }
  expectEachCodeResumes(saves, wholeDayOpens(), {1280, 800});
}

}  // namespace
}  // namespace app
