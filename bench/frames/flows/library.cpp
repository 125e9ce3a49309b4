// The library from its resume code: the bird caught, the find game won, the shelves pulled and both of the
// emperor's books read, until the scene ends.
#include "bench/frames/Flow.h"

namespace frames {
namespace {

void playLibraryScene(Play& play) {
  app::Game& game = play.game;
  game.start();
  ASSERT_EQ(game.place(), "module2 0");
  play.sceneStarts();
  app::playLibrary(game);
  ASSERT_TRUE(game.find("module2/next")) << "the library does not end";
}

const Registration library{{.name = "library", .save = {{"lastScene", "21"}}, .play = playLibraryScene}};

}  // namespace
}  // namespace frames
