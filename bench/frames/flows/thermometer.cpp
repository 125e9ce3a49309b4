// The study's thermometer game over a scene with the study's store: the five things dragged onto their pans,
// the win's shake and the picture that explains the thermometer, then the next button.
#include "bench/frames/Flow.h"
#include "tests/app/Study.h"

namespace frames {
namespace {

void playThermometer(Play& play) {
  app::Game& game = play.game;
  app::Study study(game);
  play.sceneStarts();
  const auto thermo = study.scene->open<app::ThermoMeter>();
  game.advanceFrames();
  app::winThermometer(game, *thermo);
  ASSERT_TRUE(game.advanceUntil([&] { return game.find("studyhost/thermometer/board/intro") != nullptr; }, 4))
      << "no intro picture";
  game.advanceSeconds(1);
  game.tap(950, 60);
  ASSERT_TRUE(game.advanceUntil([&] { return !study.scene->closed.empty(); }, 3)) << "the game stays";
}

const Registration thermometer{{.name = "thermometer", .save = app::studySave(), .play = playThermometer}};

}  // namespace
}  // namespace frames
