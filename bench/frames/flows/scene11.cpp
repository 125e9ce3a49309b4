// The rear hall, the day's first scene: its intro and drift, the story lines, the bird flying by, the bedroom's
// window, the pan and zoom into it, the attendant's walk, and the Next button into the dressing room.
#include "bench/frames/Flow.h"
#include "tests/app/Scene11.h"

namespace frames {
namespace {

void playScene11(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([&] { return game.place() == "module1 0"; }, 30)) << "no rear hall";
  play.sceneStarts();
  app::playScene11(game);
  if (::testing::Test::HasFatalFailure()) return;
  game.next();
  EXPECT_EQ(game.place(), "module1 1");
}

const Registration scene11{{.name = "scene11", .save = {{"lastScene", "11"}}, .play = playScene11}};

}  // namespace
}  // namespace frames
