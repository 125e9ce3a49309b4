// The guide lion over a module with both bars: it comes in, says a two-line line under its veil, is tapped,
// leaves, and says the line again when the player taps its tail.
#include "app/views/components/LionMC.h"
#include "app/views/components/Prompt.h"
#include "app/views/global/TailBar.h"
#include "app/views/global/TopBar.h"
#include "bench/frames/Flow.h"

namespace frames {
namespace {

void playLion(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([] { return app::MC::instance().currentModule != nullptr; }, 30))
      << "no module";
  game.toLoadingPage();
  app::TopBar::show();
  app::TailBar::show();
  play.sceneStarts();
  app::LionMC& lion = app::LionMC::instance();
  lion.say("小皇帝，该起床啦！\n今天要做的事情可多了。");
  ASSERT_TRUE(game.advanceUntil([&] { return lion.p().lock() != nullptr; }, 2)) << "the lion says nothing";
  game.advanceSeconds(1);
  game.tap("lion");
  const auto tailTakesTaps = [] { return app::TailBar::instance().touchable(); };
  ASSERT_TRUE(game.advanceUntil(tailTakesTaps, 3)) << "the tail does not come back";
  game.tap(20, 718);
  ASSERT_TRUE(game.advanceUntil([&] { return lion.p().lock() != nullptr; }, 2)) << "the tail replays nothing";
  ASSERT_TRUE(game.advanceUntil(tailTakesTaps, 15)) << "the replayed line does not end";
}

const Registration lion{{.name = "lion", .save = {{"lastScene", "41"}}, .play = playLion}};

}  // namespace
}  // namespace frames
