// The map's target, as a new day's first task: the tap, the tip, the rising module's loading page, Next, and
// the first scene played to its end.
#include "bench/frames/Flow.h"

namespace frames {
namespace {

void playMap(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([&] { return game.place() == "map -1>0"; }, 30)) << "no map";
  const auto map = game.find<app::Map>("map");
  ASSERT_TRUE(game.advanceUntil([&] { return map->touchable(); }, 20)) << "the task line never closes";
  game.advanceSeconds(5.5);
  play.sceneStarts();
  game.playMap();
  ASSERT_EQ(game.place(), "module1 -1");
  game.next();
  ASSERT_EQ(game.place(), "module1 0");
  bool over = false;
  const auto module = app::MC::instance().currentModule;
  module->addEventListener("sceneover", {module.get(), [&over] { over = true; }});
  game.finishScene();
  EXPECT_TRUE(game.advanceUntil([&] { return over; }, 120)) << "the scene does not end";
}

const Registration map{{.name = "map", .save = {{"lastScene", "11map"}}, .play = playMap}};

}  // namespace
}  // namespace frames
