// The gallery's strip game over the gallery's store: the strips start out of order and are dragged into their
// slots until the painting is whole and fades in.
#include "bench/frames/Flow.h"
#include "tests/app/Gallery.h"

namespace frames {
namespace {

void playPicGame1(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([] { return app::MC::instance().currentModule != nullptr; }, 30))
      << "no module";
  app::Gallery gallery(game);
  play.sceneStarts();
  const auto strips = gallery.open<app::PicGame1>();
  app::winPicGame1(game, *strips);
  game.advanceSeconds(1);
  gallery.next(*strips);
  ASSERT_EQ(gallery.closes, 1) << "the next button does not close the game";
}

const Registration picGame1{{.name = "picgame1", .save = {{"lastScene", "61"}}, .play = playPicGame1}};

}  // namespace
}  // namespace frames
