#pragma once

#include "app/views/module3/Scene34.h"
#include "tests/app/Game.h"

namespace app {

inline Ref<Scene34> breakfastWalk() {
  const auto& module = MC::instance().currentModule;
  return module ? std::dynamic_pointer_cast<Scene34>(module->crtScene) : nullptr;
}

// The breakfast's opening walk as a player sees it: nothing to do but watch, from wherever it stands, until
// the emperor has vanished and the Next button shows.
inline void playScene34(Game& game) {
  ASSERT_TRUE(breakfastWalk()) << "not on the breakfast's opening walk";
  const double whole = Scene34::WAIT + Scene34::FADE_IN + Scene34::WALK + Scene34::VANISH;
  ASSERT_TRUE(game.advanceUntil([&] { return game.find("module3/next") != nullptr; }, whole + 1))
      << "the walk never ends";
}

inline const bool breakfastWalkPlays = [] {
  Game::scenePlays()["scene34"] = [](Game& game) { playScene34(game); };
  return true;
}();

}  // namespace app
