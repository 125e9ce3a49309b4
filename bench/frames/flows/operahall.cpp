// The opera house's hall resumed: the task, the stage's introduction opened and closed, then the three guests
// tapped one after another until they are seated and the Next button shows.
#include "bench/frames/Flow.h"

namespace frames {
namespace {

void playHall(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([] { return app::operaHall() != nullptr; }, 30)) << "no scene";
  play.sceneStarts();
  app::playScene51(game);
}

const Registration operahall{{.name = "operahall", .save = {{"lastScene", "51"}}, .play = playHall}};

}  // namespace
}  // namespace frames
