// The kitchen from its resume code: the emperor's line and the lion's, the bird caught, the book opened and
// closed, and the drag-out, until the module's Next shows.
#include "bench/frames/Flow.h"

namespace frames {
namespace {

void playKitchen(Play& play) {
  app::Game& game = play.game;
  game.start();
  ASSERT_EQ(game.place(), "module3 1");
  play.sceneStarts();
  app::playKitchen(game);
  ASSERT_TRUE(game.find("module3/next")) << "the kitchen does not end";
}

const Registration kitchen{{.name = "kitchen", .save = {{"lastScene", "31"}}, .play = playKitchen}};

}  // namespace
}  // namespace frames
