// The dish game over a host with the breakfast table's store: the hard level, every dish tested with the pin
// and fed to the emperor or thrown into the jar before it spoils, to the lion and the results.
#include "bench/frames/Flow.h"
#include "tests/app/Dishes.h"

namespace frames {
namespace {

void playDishes(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([] { return app::MC::instance().currentModule != nullptr; }, 30))
      << "no module";
  const auto host = app::openDishes(game, app::DishHost::Way::Scene);
  play.sceneStarts();
  const auto dishes = host->game;
  app::playDishGame(game, *dishes, app::DishGame::HARD, std::vector(30, app::Plate::Test));
  ASSERT_TRUE(dishes->isWin());
  game.advanceSeconds(1);
}

const Registration dishes{{.name = "dishes", .save = {{"lastScene", "33"}}, .play = playDishes}};

}  // namespace
}  // namespace frames
