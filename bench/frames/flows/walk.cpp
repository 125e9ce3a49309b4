// The walk to the garden resumed: the emperor's line, tapped away, and his walk into the picture.
#include "bench/frames/Flow.h"

namespace frames {
namespace {

void playWalk(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([] { return app::walkScene() != nullptr; }, 30)) << "no scene";
  play.sceneStarts();
  app::playScene43(game);
  ASSERT_TRUE(game.find("module4/next")) << "the walk does not end";
}

const Registration walk{{.name = "walk", .save = {{"lastScene", "43"}}, .play = playWalk}};

}  // namespace
}  // namespace frames
