// The memorials resumed: the stack, the bird caught, two strokes on each board before its close, the cards, the
// achievement and the lion's thanks, until the scene ends.
#include "bench/frames/Flow.h"

namespace frames {
namespace {

void playMemorials(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([] { return app::memorialScene() != nullptr; }, 30)) << "no scene";
  play.sceneStarts();
  app::playMemorial(game, true, 0);
  ASSERT_TRUE(game.find("module4/next")) << "the memorials do not end";
}

const Registration memorial{{.name = "memorial", .save = {{"lastScene", "42"}}, .play = playMemorials}};

}  // namespace
}  // namespace frames
