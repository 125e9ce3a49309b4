// The opera stage resumed: the emperor and the lion, the curtains opening on the mask game, an easy game
// played through its parade to its result, the next show, the rewards, and the free stage played to its end.
#include "bench/frames/Flow.h"

namespace frames {
namespace {

void playStage(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([] { return app::operaStage() != nullptr; }, 30)) << "no scene";
  play.sceneStarts();
  app::playOpera(game, app::OperaGame::EASY);
}

const Registration operastage{{.name = "operastage", .save = {{"lastScene", "52"}}, .play = playStage}};

}  // namespace
}  // namespace frames
