// The end of the day: the last module's Next, the ending cut-scene skipped once it lets the player, then the
// ending screen with a message sent and the results closed, until the module menu.
#include "bench/frames/Flow.h"

namespace frames {
namespace {

void playEnding(Play& play) {
  app::Game& game = play.game;
  game.start();
  ASSERT_EQ(game.place(), "module5 1");
  game.playModule();
  ASSERT_EQ(game.place(), "interlude") << "no ending cut-scene";
  play.sceneStarts();
  game.skipInterlude();
  ASSERT_EQ(game.place(), "endscene") << "no ending screen after the cut-scene";
  game.finishEnding("明天还来看您");
  ASSERT_TRUE(game.advanceUntil([&] { return game.place() == "menu"; }, 5)) << "the ending leads nowhere";
}

const Registration ending{{.name = "ending", .save = {{"lastScene", "52"}}, .play = playEnding}};

}  // namespace
}  // namespace frames
