#pragma once

#include "app/views/module4/Scene44.h"
#include "tests/app/Game.h"

namespace app {

inline Ref<Scene44> gardenScene() {
  const auto& module = MC::instance().currentModule;
  return module ? std::dynamic_pointer_cast<Scene44>(module->crtScene) : nullptr;
}

// Drags the garden sideways from the sky, where nothing but the scene answers, by `dx` in steps a finger
// would take.
inline void panGarden(Game& game, double dx) {
  constexpr double step = 600;
  for (double left = dx; std::abs(left) > 0.5;) {
    const double move = std::clamp(left, -step, step);
    const double from = move > 0 ? 200 : 824;
    game.drag({{from, 200}, {from + move / 2, 200}, {from + move, 200}});
    left -= move;
  }
}

// The garden as a player plays it: the panorama dragged to its left end, where the tail shows behind the
// pavilion; the tail tapped and the lion's peep watched until the Next button shows.
inline void playGarden(Game& game) {
  const auto scene = gardenScene();
  ASSERT_TRUE(scene) << "not in the garden";
  panGarden(game, 2 * (0 - scene->fg()->x()));
  game.advanceFrames(2);
  ASSERT_TRUE(scene->tail() && scene->tail()->visible()) << "no tail";
  const Point tail = centreOf(*scene->tail());
  game.tap(tail.x, tail.y);
  ASSERT_TRUE(game.advanceUntil([&] { return game.find("module4/next") != nullptr; }, 5))
      << "the lion never peeps out";
}

inline const bool gardenPlays = [] {
  Game::scenePlays()["scene44"] = [](Game& game) { playGarden(game); };
  return true;
}();

}  // namespace app
