// The gallery's cut-out game over the gallery's store: the five figures are dragged onto the painting, two
// fingers at a time, until the finished painting fades in over their marks.
#include "bench/frames/Flow.h"
#include "tests/app/Gallery.h"

namespace frames {
namespace {

void playPicGame3(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([] { return app::MC::instance().currentModule != nullptr; }, 30))
      << "no module";
  app::Gallery gallery(game);
  play.sceneStarts();
  const auto cutOuts = gallery.open<app::PicGame3>();
  game.advanceFrames();
  app::winPicGame3(game, *cutOuts);
  game.advanceSeconds(0.6);
  gallery.next(*cutOuts);
  ASSERT_EQ(gallery.closes, 1) << "the next button does not close the game";
}

const Registration picGame3{{.name = "picgame3", .save = {{"lastScene", "61"}}, .play = playPicGame3}};

}  // namespace
}  // namespace frames
