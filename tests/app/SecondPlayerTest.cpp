#include <cstdlib>
#include <filesystem>

#include "tests/app/Day.h"
#include "tests/app/SecondPlayer.h"

namespace app {
namespace {

// A player with a morning behind them, on the map bound for breakfast, lends the device to a second player,
// who plays the first scene in slot 1; the first player comes back to all they had, and the second one's
// progress goes with their slot.
TEST(SecondPlayer, PlaysInASlotOfTheirOwnAndLeavesTheFirstPlayersMorningAlone) {
  Game game(road::morningSaves(), {.size = {1280, 800}});
  game.start();
  ASSERT_EQ(game.place(), "map 2>3");
  const SecondPlayer found = playASecondPlayer(game);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  // The rear hall's rewards went to the second player alone.
  EXPECT_EQ(keyOf(found.played, "1_achieve"), true);
  EXPECT_NE(keyOf(found.played, "completedModules"), road::studyDone);
  EXPECT_EQ(road::rewardsNow(), road::morning);
  EXPECT_EQ(game.place(), "map 2>3");
  if (const char* folder = std::getenv("RUN_THROUGH_SCREENSHOTS"))
    game.screenshot(std::filesystem::path(folder) / "second-player-back.png");
}

}  // namespace
}  // namespace app
