// The user centre from the court's top bar at its player tab, with a second player in the list: the chooser,
// that player's editor closed, the chooser again, that player's row and its alert cancelled, and the book
// closed by its button over the scene, which goes on.
#include "bench/frames/Flow.h"
#include "tests/app/PlayerTab.h"

namespace frames {
namespace {

void playPlayerWindows(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([&] { return game.place() == "module4 0"; }, 30)) << "no court";
  app::SOService::instance().editUser(1, app::UserVO{"小美", "2015-06-01", 2}, false);
  game.waitForLion();
  play.sceneStarts();
  app::playPlayerWindows(game);
  EXPECT_EQ(game.place(), "module4 0");
  EXPECT_EQ(app::SOService::instance().getLastUser(), 0);
  EXPECT_EQ(app::BooksManager::state(), app::BooksManager::State::closed);
}

const Registration playerWindows{
    {.name = "playerwindows", .save = {{"lastScene", "41"}}, .play = playPlayerWindows}};

}  // namespace
}  // namespace frames
