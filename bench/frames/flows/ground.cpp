// The archery ground from its resume code: the bird caught, the bow tapped, a ride on the hard level and its
// results closed, until the scene ends.
#include "bench/frames/Flow.h"

namespace frames {
namespace {

void playGround(Play& play) {
  app::Game& game = play.game;
  game.start();
  ASSERT_EQ(game.place(), "module6 1");
  play.sceneStarts();
  app::playScene62(game);
  ASSERT_TRUE(game.find("module6/next")) << "the archery ground does not end";
}

const Registration ground{{.name = "ground", .save = {{"lastScene", "62"}}, .play = playGround}};

}  // namespace
}  // namespace frames
