// The game centre from the bedroom's top bar: the user centre opened by the avatar, its game tab, the dish
// game's tile and its window, the game started over the scene and won at the easy level, closed; then the user
// centre again, where the window shows the record.
#include "bench/frames/Flow.h"
#include "tests/app/GameCentre.h"

namespace frames {
namespace {

void playCentre(Play& play) {
  app::Game& game = play.game;
  if (!play.startsAt("module1 2")) return;
  app::playGameCentre(game, 2);
  if (::testing::Test::HasFatalFailure()) return;
  const auto centre = app::openGameCentre(game);
  ASSERT_TRUE(centre);
  const auto window = app::tapTile(game, 2);
  ASSERT_TRUE(window);
  EXPECT_NE(window->easy()->text(), std::string(app::W_Game::EASY) + "0") << "no record";
  app::closeGameWindow(game);
  game.closeBook();
}

const Registration gamecentre{
    {.name = "gamecentre", .save = {{"lastScene", "13"}, {"dishgame", true}}, .play = playCentre}};

}  // namespace
}  // namespace frames
