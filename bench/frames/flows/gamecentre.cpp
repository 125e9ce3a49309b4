// The game centre from the bedroom's top bar: the user centre opened by the avatar, its game tab, the archery
// tile and its window, the game started over the scene and ridden at the hard level with a 10 on every one of
// the first ten targets, closed; then the user centre again, where the tile shows the record.
#include "bench/frames/Flow.h"
#include "tests/app/GameCentre.h"

namespace frames {
namespace {

void playCentre(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([&] { return game.place() == "module1 2"; }, 30)) << "no bedroom";
  game.waitForLion();
  play.sceneStarts();
  app::playGameCentre(game, 0);
  if (::testing::Test::HasFatalFailure()) return;
  const auto centre = app::openGameCentre(game);
  ASSERT_TRUE(centre);
  const auto window = app::tapTile(game, 0);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->hard()->text(), std::string(app::W_Game::HARD) + "100");
  app::closeGameWindow(game);
  game.closeBook();
}

const Registration gamecentre{
    {.name = "gamecentre", .save = {{"lastScene", "13"}, {"archergame", true}}, .play = playCentre}};

}  // namespace
}  // namespace frames
