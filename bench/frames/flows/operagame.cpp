// The mask game over a host with the opera stage's store and the recording curtains: the hard level, every
// puppet given its mask, through the parade's wait, play, the lion and the results.
#include "bench/frames/Flow.h"
#include "tests/app/Opera.h"

namespace frames {
namespace {

void playOpera(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([] { return app::MC::instance().currentModule != nullptr; }, 30))
      << "no module";
  // The opera module's loading page, where no scene's lion veils the host.
  game.toLoadingPage(5);
  const auto host = app::openOpera(game, app::OperaHost::Way::Scene);
  play.sceneStarts();
  const auto opera = host->game;
  app::playOperaGame(game, *opera, app::OperaGame::HARD);
  ASSERT_TRUE(opera->isWin());
  game.advanceSeconds(1);
}

const Registration operagame{{.name = "operagame", .save = {{"lastScene", "52"}}, .play = playOpera}};

}  // namespace
}  // namespace frames
