// The garden resumed: the panorama dragged both ways, the kite flown off, every tree shaken, then the lion's
// peep and its notes for 20 s.
#include "bench/frames/Flow.h"

namespace frames {
namespace {

void playGarden(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([] { return app::gardenScene() != nullptr; }, 30)) << "no scene";
  play.sceneStarts();
  const auto scene = app::gardenScene();
  game.advanceSeconds(1.2);
  // At the right end: the kite, the big tree on the right and the back tree beside it.
  app::panGarden(game, -2000);
  const app::Point kite = app::centreOf(*scene->kite());
  game.tap(kite.x, kite.y);
  game.tap(1100, 300);
  game.tap(650, 150);
  game.advanceSeconds(1);
  // At the left end: the tail, then the big tree on the left while the notes come.
  app::playGarden(game);
  if (::testing::Test::HasFatalFailure()) return;
  game.tap(200, 300);
  game.advanceSeconds(20);
  ASSERT_TRUE(game.find("module4/next")) << "the garden does not end";
}

const Registration garden{{.name = "garden", .save = {{"lastScene", "44"}}, .play = playGarden}};

}  // namespace
}  // namespace frames
