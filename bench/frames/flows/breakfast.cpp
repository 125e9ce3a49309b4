// The breakfast table resumed: the dialogue, the pin, an easy dish game won, the rewards, the commoner child
// chosen and a meal card read, until the scene ends.
#include "bench/frames/Flow.h"

namespace frames {
namespace {

void playBreakfast(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([] { return app::breakfastTable() != nullptr; }, 30)) << "no scene";
  play.sceneStarts();
  app::playBreakfastTable(game);
  ASSERT_TRUE(game.find("module3/next")) << "the breakfast table does not end";
}

const Registration breakfast{{.name = "breakfast", .save = {{"lastScene", "33"}}, .play = playBreakfast}};

}  // namespace
}  // namespace frames
