// The gallery's jigsaw over the gallery's store: the pieces fly apart from the grey painting, are turned
// upright by two fingers and dragged home by one, shadowed while held, until the painting turns to colour.
#include "bench/frames/Flow.h"
#include "tests/app/Gallery.h"

namespace frames {
namespace {

void playJigsaw(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([] { return app::MC::instance().currentModule != nullptr; }, 30))
      << "no module";
  app::Gallery gallery(game);
  play.sceneStarts();
  const auto jigsaw = gallery.open<app::JigsawGame>();
  app::winJigsaw(game, *jigsaw);
  game.advanceSeconds(1);
  gallery.next(*jigsaw);
  ASSERT_EQ(gallery.closes, 1) << "the next button does not close the game";
}

const Registration jigsaw{{.name = "jigsawgame", .save = {{"lastScene", "61"}}, .play = playJigsaw}};

}  // namespace
}  // namespace frames
