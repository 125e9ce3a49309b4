// The user centre from the court's top bar at its player tab: both switches off and on again, and the stop of
// the module the player is in, whose play closes the book over the scene, which goes on.
#include "tests/app/PlayerTab.h"
#include "bench/frames/Flow.h"

namespace frames {
namespace {

void playPlayerTab(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([&] { return game.place() == "module4 0"; }, 30)) << "no court";
  game.waitForLion();
  play.sceneStarts();
  app::playPlayerTab(game, 5);
  EXPECT_EQ(game.place(), "module4 0");
  EXPECT_EQ(app::BooksManager::state(), app::BooksManager::State::closed);
}

const Registration playerTab{
    {.name = "playertab",
     .save = {{"lastScene", "41"}, {"completedModules", engine::Json::array({-1, 0, 1, 2, 3, 4})}},
     .play = playPlayerTab}};

}  // namespace
}  // namespace frames
