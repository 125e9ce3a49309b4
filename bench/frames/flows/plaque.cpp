// The bedroom's plaque twister, in its holder as a pop-up over the scene's store: scrambled, twisted back to
// its inscription by two fingers, then its halo and its flip.
#include "bench/frames/Flow.h"
#include "tests/app/Bedroom.h"

namespace frames {
namespace {

void playPlaque(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([] { return app::MC::instance().currentModule != nullptr; }, 30))
      << "no module";
  app::Bedroom bedroom(game);
  play.sceneStarts();
  const auto plaque = bedroom.openPlaque();
  app::winPlaque(game, *plaque);
  ASSERT_TRUE(game.advanceUntil([&] { return bedroom.holder->scaleX() < 0.5; }, 3)) << "no flip";
  ASSERT_TRUE(game.advanceUntil([&] { return bedroom.holder->scaleX() == 1; }, 2)) << "the flip stays";
}

const Registration plaque{{.name = "plaque", .save = {{"lastScene", "13"}}, .play = playPlaque}};

}  // namespace
}  // namespace frames
