#include "app/views/components/base/DurvanModule.h"
#include "engine/runtime/Runtime.h"
#include "tests/app/Game.h"

namespace app {
namespace {

// A page that waits for the child, with the lion's tail bar hidden beside the screen, draws no frame: the
// tail's clip loops on there, and in a letterboxed window it lies on the stage, in the bar the game clips.
TEST(OpenGL, APageWaitingForTheChildDrawsNoFrameWhileTheHiddenTailLoops) {
  const struct {
    const char* page;
    const char* code;
    std::function<void(Game&)> reach;
  } cases[] = {
      {"the dressing room ended, waiting for a tap on Next", "12",
       [](Game& game) {
         game.finishScene();
         // Between two shakes of the button.
         ASSERT_TRUE(game.advanceUntil([&] { return game.find("module1/next") != nullptr; }, 10));
         game.advanceSeconds(1.5);
       }},
  };
  for (const Size size : {Size{1024, 768}, Size{1280, 800}}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.page) + " at " + std::to_string(size.width));
      Game game(Json::object_t{{"lastScene", c.code}}, {.size = size, .renderer = RendererKind::OpenGL});
      game.start();
      c.reach(game);
      if (::testing::Test::HasFatalFailure()) return;
      const auto tail = game.find("tailBar");
      ASSERT_TRUE(tail);
      ASSERT_LE(tail->getBounds(MC::instance().main.get()).right(), 0) << "the tail bar shows";
      const auto before = game.runtime().framesDrawn();
      game.advanceSeconds(1);
      EXPECT_EQ(game.runtime().framesDrawn() - before, 0);
    }
  }
}

}  // namespace
}  // namespace app
