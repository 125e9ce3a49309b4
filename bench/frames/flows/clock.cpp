// The bedroom's clock game, a pop-up over the scene's store: rolled from its drawn time to five o'clock, then
// its information panel.
#include "bench/frames/Flow.h"
#include "tests/app/Bedroom.h"

namespace frames {
namespace {

void playClock(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([] { return app::MC::instance().currentModule != nullptr; }, 30))
      << "no module";
  app::Bedroom bedroom(game);
  play.sceneStarts();
  const auto clock = bedroom.openClock();
  game.advanceSeconds(1);
  app::winClock(game, *clock);
  ASSERT_TRUE(game.advanceUntil([&] { return clock->isWin(); }, 3)) << "no panel";
  game.advanceSeconds(1);
}

const Registration clock{{.name = "clock", .save = {{"lastScene", "13"}}, .play = playClock}};

}  // namespace
}  // namespace frames
