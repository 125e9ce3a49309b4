// The dressing scene resumed: the box, the robe puzzle solved by drags, the robes' flight out of the box,
// then spinning the carousel both ways until the robe the lion asked for is judged and the scene is over.
#include "bench/frames/Flow.h"
#include "tests/app/Scene12.h"

namespace frames {
namespace {

void playScene12(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([] { return app::scene12() != nullptr; }, 30)) << "no dressing scene";
  const auto scene = app::scene12();
  play.sceneStarts();
  app::openBoxAndSolve(game, *scene);
  if (::testing::Test::HasFatalFailure()) return;
  // Slow and fast, leftwards and rightwards, as a child tries the carousel out.
  for (const auto& [length, lastMove] : {std::pair{60.0, 10.0}, {-120.0, -40.0}, {200.0, 40.0}, {-40.0, -5.0}})
    app::spin(game, length, lastMove);
  app::spinToTaskRobe(game, *scene);
  if (::testing::Test::HasFatalFailure()) return;
  app::collectScene12Rewards(game);
}

const Registration scene12{{.name = "scene12", .save = {{"lastScene", "12"}}, .play = playScene12}};

}  // namespace
}  // namespace frames
