// The study from its resume code: the chat, the bird, the desk and the water pot with the handbook, the
// telescope (a tap on a screen of the design size), then the prism to its wall, until the scene ends.
#include "bench/frames/Flow.h"
#include "tests/app/Study.h"

namespace frames {
namespace {

void playStudyScene(Play& play) {
  app::Game& game = play.game;
  game.start();
  ASSERT_EQ(game.place(), "module2 1");
  play.sceneStarts();
  app::playScene22(game);
  ASSERT_TRUE(game.find("module2/next")) << "the study does not end";
}

const Registration study{{.name = "study", .save = {{"lastScene", "22"}}, .play = playStudyScene}};

}  // namespace
}  // namespace frames
