// The archery game over a host with scene 62's store: the hard level, a 10 on every target to the last, then
// the lion and the results. The ride runs at 60 frames a second.
#include "bench/frames/Flow.h"
#include "tests/app/Archery.h"

namespace frames {
namespace {

void playArchery(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([] { return app::MC::instance().currentModule != nullptr; }, 30))
      << "no module";
  const auto host = app::openArchery(game, app::ArcheryHost::Way::Scene);
  play.sceneStarts();
  const auto archer = host->game;
  app::playRide(game, *archer, app::ArcherGame::HARD, app::aimedTaps(app::ArcherGame::HARD, 27));
  ASSERT_EQ(archer->score, 270);
  game.advanceSeconds(1);
}

const Registration archery{{.name = "archery", .save = {{"lastScene", "62"}}, .play = playArchery}};

}  // namespace
}  // namespace frames
