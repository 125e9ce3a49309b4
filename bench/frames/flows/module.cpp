// A module on its base: the archery module resumed at its first scene, through both scenes to the map.
#include "bench/frames/Flow.h"

namespace frames {
namespace {

void playModule(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([&] { return game.place() == "module6 0"; }, 30)) << "no first scene";
  play.sceneStarts();
  game.playModule();
  EXPECT_EQ(game.place(), "map 1>2");
}

const Registration module{{.name = "module", .save = {{"lastScene", "61"}}, .play = playModule}};

}  // namespace
}  // namespace frames
