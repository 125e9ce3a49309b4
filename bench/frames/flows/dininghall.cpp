// The dining hall from its resume code: the lion's task, the bird caught, the table tapped and the menu-name
// game zooming in, won on the easy level and closed, and its achievement, until the module's Next shows.
#include "bench/frames/Flow.h"
#include "tests/app/Scene32.h"

namespace frames {
namespace {

void playDiningHall(Play& play) {
  app::Game& game = play.game;
  game.start();
  ASSERT_EQ(game.place(), "module3 2");
  play.sceneStarts();
  app::playDiningHall(game, app::MenuGame::EASY);
  ASSERT_TRUE(game.find("module3/next")) << "the dining hall does not end";
}

const Registration dininghall{{.name = "dininghall", .save = {{"lastScene", "32"}}, .play = playDiningHall}};

}  // namespace
}  // namespace frames
