// The library's find game on top of a host with the scene's store: the drum, the flute and the cricket found,
// played to the win.
#include "bench/frames/Flow.h"
#include "tests/app/Library.h"

namespace frames {
namespace {

void playFindGame(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([] { return app::MC::instance().currentModule != nullptr; }, 30))
      << "no module";
  game.toLoadingPage();
  app::Library library(game);
  play.sceneStarts();
  const auto findGame = library.openFindGame();
  game.advanceSeconds(1);
  app::winFindGame(game, *findGame);
  game.advanceSeconds(1);
}

const Registration findGame{{.name = "findgame", .save = {{"lastScene", "41"}}, .play = playFindGame}};

}  // namespace
}  // namespace frames
