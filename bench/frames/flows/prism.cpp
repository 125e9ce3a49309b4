// The study's prism game over a scene with the study's store: nine dragons lit one by one, turning the prism
// where the beam cannot reach, then the card, the achievement, the dragon wall and the next button.
#include "bench/frames/Flow.h"
#include "tests/app/Study.h"

namespace frames {
namespace {

void playPrism(Play& play) {
  app::Game& game = play.game;
  app::Study study(game);
  play.sceneStarts();
  const auto prism = study.scene->open<app::TriangularPrism>();
  game.advanceFrames();
  app::winPrism(game, *prism);
  game.advanceSeconds(1);
  game.tap(950, 60);
  ASSERT_TRUE(game.advanceUntil([&] { return !study.scene->closed.empty(); }, 3)) << "the game stays";
}

const Registration prism{{.name = "prism", .save = app::studySave(), .play = playPrism}};

}  // namespace
}  // namespace frames
