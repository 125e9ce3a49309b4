// The menu-name game over a host with the dining hall's store: the hard level, each dish dragged to its bar
// while the tablet is tilted another way every second, then the lion and the result. The world steps every
// frame.
#include "bench/frames/Flow.h"
#include "engine/core/Timer.h"
#include "tests/app/MenuGame.h"

namespace frames {
namespace {

// Tilts that keep the dishes on the floor while they slide from side to side.
constexpr engine::Point tilts[] = {{0.4, 0.9}, {-0.4, 0.9}, {0.2, 1}, {-0.6, 0.8}, {0, 1}};

void playMenuGame(Play& play) {
  app::Game& game = play.game;
  ASSERT_TRUE(game.advanceUntil([] { return app::MC::instance().currentModule != nullptr; }, 30))
      << "no module";
  const auto host = app::openMenuGame(game, app::MenuHost::Way::Scene);
  play.sceneStarts();
  const auto menu = host->game;
  std::size_t next = 0;
  const auto tilting = engine::make<engine::Timer>(1000.0);
  tilting->addEventListener(engine::Timer::TIMER, {host.get(), [&] {
                                                     const engine::Point at = tilts[next++ % std::size(tilts)];
                                                     game.tilt(at.x, at.y);
                                                   }});
  tilting->start();
  app::playMenuGame(game, *menu, app::MenuGame::HARD, true);
  tilting->stop();
  ASSERT_TRUE(menu->isWin());
  game.advanceSeconds(1);
}

const Registration menugame{{.name = "menugame", .save = {{"lastScene", "32"}}, .play = playMenuGame}};

}  // namespace
}  // namespace frames
