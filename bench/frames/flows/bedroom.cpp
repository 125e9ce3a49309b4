// The bedroom resumed: the lion's task, the plaque solved and closed, the clock set and closed, the bird caught.
#include "bench/frames/Flow.h"

namespace frames {
namespace {

void playBedroom(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([] { return app::MC::instance().currentModule &&
                                            app::MC::instance().currentModule->crtScene; }, 30))
      << "no scene";
  play.sceneStarts();
  app::playScene13(game);
}

const Registration bedroom{{.name = "bedroom", .save = {{"lastScene", "13"}}, .play = playBedroom}};

}  // namespace
}  // namespace frames
