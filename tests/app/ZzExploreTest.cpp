/*
 * Starts the game in three different places under the OpenGL renderer, lets each settle, then
 * prints how many frames are drawn in each of three seconds and which debug marks were counted
 * meanwhile, and saves a screenshot. Apart from the wait for the map nothing is asserted, so the
 * result is the printed output and the pictures.
 */
#include "engine/runtime/Runtime.h"
#include "tests/app/Game.h"
#include "app/views/global/TailBar.h"

namespace engine { extern std::map<std::string, int> debugMarks; }
namespace app {
namespace {

void count(Game& game, const char* what) {
  // Cleared here so that the marks printed below leave out those of the start-up.
  engine::debugMarks.clear();
  for (int s = 0; s < 3; ++s) {
    const auto before = game.runtime().framesDrawn();
    game.advanceSeconds(1);
    std::printf("%s second %d: %lld drawn\n", what, s, static_cast<long long>(game.runtime().framesDrawn() - before));
  }
  if (auto tail = game.find("tailBar")) std::printf("tail at %g visible %d\n", tail->x(), tail->visible());
  for (const auto& [path, n] : engine::debugMarks) std::printf("  %d %s\n", n, path.c_str());
}

TEST(ZzExplore, Still) {
  {
    Game game(Json::object_t{{"lastScene", "61map"}}, {.renderer = RendererKind::OpenGL});
    game.start();
    const auto map = Map::shown();
    // A map that is not ready in time ends the whole test here, so the two scenes below are then
    // not tried.
    ASSERT_TRUE(game.advanceUntil([&] { return map->touchable() && !LionMC::instance().p().lock(); }, 20));
    game.advanceSeconds(6);
    count(game, "map");
    game.screenshot("/tmp/i80/map.png");
  }
  {
    Game game(Json::object_t{{"lastScene", "12"}}, {.renderer = RendererKind::OpenGL});
    game.start();
    game.advanceSeconds(15);
    count(game, "scene12");
    game.screenshot("/tmp/i80/scene12.png");
  }
  {
    Game game(Json::object_t{{"lastScene", "22"}}, {.renderer = RendererKind::OpenGL});
    game.start();
    game.advanceSeconds(30);
    count(game, "scene22");
    game.screenshot("/tmp/i80/scene22.png");
  }
}

}  // namespace
}  // namespace app
