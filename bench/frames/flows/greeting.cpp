// The greeting resumed: the walk in, the seven lines, the walk back and the last line, untouched.
#include "bench/frames/Flow.h"

namespace frames {
namespace {

void playGreeting(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([] { return app::MC::instance().currentModule &&
                                            app::MC::instance().currentModule->crtScene; }, 30))
      << "no scene";
  play.sceneStarts();
  app::playScene14(game);
}

const Registration greeting{{.name = "greeting", .save = {{"lastScene", "14"}}, .play = playGreeting}};

}  // namespace
}  // namespace frames
