// The picture gallery from its resume code: the bird caught, the panorama panned to each painting and its game
// won, until the third arrow is in.
#include "bench/frames/Flow.h"

namespace frames {
namespace {

void playGallery(Play& play) {
  app::Game& game = play.game;
  game.start();
  ASSERT_EQ(game.place(), "module6 0");
  play.sceneStarts();
  app::playScene61(game);
  ASSERT_TRUE(game.find("module6/next")) << "the gallery does not end";
}

const Registration gallery{{.name = "gallery", .save = {{"lastScene", "61"}}, .play = playGallery}};

}  // namespace
}  // namespace frames
