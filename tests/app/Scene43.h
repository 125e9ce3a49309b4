#pragma once

#include "app/views/module4/Scene43.h"
#include "tests/app/Game.h"

namespace app {

inline Ref<Scene43> walkScene() {
  const auto& module = MC::instance().currentModule;
  return module ? std::dynamic_pointer_cast<Scene43>(module->crtScene) : nullptr;
}

// The walk to the garden as a player plays it: the emperor's line tapped away once it has grown, then his
// walk watched until the Next button shows. A line already tapped away (he walks) is not waited for.
inline void playScene43(Game& game) {
  const auto scene = walkScene();
  ASSERT_TRUE(scene) << "not on the walk to the garden";
  ASSERT_TRUE(game.advanceUntil(
      [&] { return scene->walking() || (scene->bubble() && scene->bubble()->scaleX() == 1); }, 5))
      << "the emperor says nothing";
  if (!scene->walking()) {
    const Point at = centreOf(*scene->bubble());
    game.tap(at.x, at.y);
  }
  ASSERT_TRUE(
      game.advanceUntil([&] { return game.find("module4/next") != nullptr; }, Scene43::walkSeconds + 2))
      << "the emperor never arrives";
}

inline const bool walkPlays = [] {
  Game::scenePlays()["scene43"] = [](Game& game) { playScene43(game); };
  return true;
}();

}  // namespace app
