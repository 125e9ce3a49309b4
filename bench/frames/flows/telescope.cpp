// The study's telescope, built straight over the study's store, since the study opens none on a screen of the
// design size: the tube out, the ring to its lock, the lion found, then the next button.
#include "bench/frames/Flow.h"
#include "tests/app/Study.h"

namespace frames {
namespace {

void playTelescope(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([] { return app::MC::instance().currentModule != nullptr; }, 30))
      << "no module";
  app::Study study(game);
  play.sceneStarts();
  app::playTelescope(game, study);
  game.advanceSeconds(1);
}

const Registration telescope{{.name = "telescope", .save = {{"lastScene", "22"}}, .play = playTelescope}};

}  // namespace
}  // namespace frames
