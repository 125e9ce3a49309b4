// A new player's whole day, as the whole-day test plays it: the first-run guide, then from the first task
// through the six modules, both books, the game centre and the board, the ending and the menu, to the opera
// once more.
#include "bench/frames/Flow.h"
#include "tests/app/WholeDay.h"

namespace frames {
namespace {

void playWholeDay(Play& play) {
  app::Game& game = play.game;
  app::road::startTheDay(game);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  if (!play.startsAt("map -1>0")) return;
  app::road::playTheDay(game);
}

// Its frames are those of the scenes' own flows, which the tests compare with whole drawings one flow at a time.
const Registration wholeday{{.name = "wholeday", .save = {}, .play = playWholeDay, .framesComparedWhole = false}};

}  // namespace
}  // namespace frames
