// The breakfast's opening walk resumed: the emperor fades in, walks above the sparkles and vanishes, until
// the Next button shows; then the Next, to the kitchen.
#include "bench/frames/Flow.h"

namespace frames {
namespace {

void playBreakfastWalk(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([] { return app::breakfastWalk() != nullptr; }, 30)) << "no scene";
  play.sceneStarts();
  app::playScene34(game);
  game.next();
  ASSERT_EQ(app::MC::instance().currentModule->crtScene->name(), "scene31") << "Next leads elsewhere";
}

const Registration breakfastWalk{
    {.name = "breakfastwalk", .save = {{"lastScene", "34"}}, .play = playBreakfastWalk}};

}  // namespace
}  // namespace frames
