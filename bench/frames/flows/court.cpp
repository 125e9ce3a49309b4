// The morning court resumed: the lion's dialogue tapped through, the bird caught, the claw, the card, the
// achievement and the official's entrance, until the scene ends.
#include "bench/frames/Flow.h"

namespace frames {
namespace {

void playCourt(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([] { return app::courtScene() != nullptr; }, 30)) << "no scene";
  play.sceneStarts();
  app::playScene41(game);
  ASSERT_TRUE(game.find("module4/next")) << "the morning court does not end";
}

const Registration court{{.name = "court", .save = {{"lastScene", "41"}}, .play = playCourt}};

}  // namespace
}  // namespace frames
