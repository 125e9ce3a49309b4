#pragma once

#include "app/views/module3/Scene31.h"
#include "tests/app/Game.h"

namespace app {

// Defined in Game.h, which may read this header before them.
inline void takeRewards(Game& game, double seconds);
inline void catchBirdIfComing(Game& game, const DurvanScene& scene);

inline Ref<Scene31> kitchenScene() {
  const auto& module = MC::instance().currentModule;
  return module ? std::dynamic_pointer_cast<Scene31>(module->crtScene) : nullptr;
}

// Until the lion's objection has gone and the kitchen answers taps.
inline void waitForKitchen(Game& game, const Scene31& scene) {
  ASSERT_TRUE(game.advanceUntil([&] { return scene.ready(); }, 30)) << "the kitchen never takes taps";
  game.waitForLion();
}

inline void tapAt(Game& game, Point at) { game.tap(at.x, at.y); }

// Taps the book on the shelf and waits for it to open.
inline void openKitchenBook(Game& game, const Scene31& scene) {
  tapAt(game, Scene31::bookArea.center());
  ASSERT_TRUE(game.advanceUntil([&] { return scene.book() != nullptr; }, 2)) << "the book does not open";
}

// Closes the open book by its button, once it takes presses, and waits until it has shrunk back.
inline void closeKitchenBook(Game& game, const Scene31& scene) {
  const auto close = game.find("book/closeBtn");
  if (close) {
    game.advanceSeconds(0.6);  // a button takes no press at once
    const Point at = centreOf(*close);
    tapAt(game, at);
  }
  ASSERT_TRUE(game.advanceUntil([&] { return scene.book() == nullptr; }, 4)) << "the book stays";
}

// Until the scene has ended and the module's Next shows, taking the rewards that wait for a tap.
inline void waitForKitchenNext(Game& game) {
  ASSERT_TRUE(game.advanceUntil(
      [&] {
        tapWaitingReward(game);
        return game.find("module3/next") != nullptr;
      },
      20))
      << "the kitchen does not end";
}

// The kitchen played as a player would, from wherever it stands: the bird caught, the book opened and closed,
// and the drag-out waited for, with every reward taken.
inline void playKitchen(Game& game) {
  const auto scene = kitchenScene();
  ASSERT_TRUE(scene) << "not in the kitchen";
  if (!scene->dragOutStarted()) {
    waitForKitchen(game, *scene);
    if (::testing::Test::HasFatalFailure()) return;
    if (!scene->book()) {
      catchBirdIfComing(game, *scene);
      if (::testing::Test::HasFatalFailure()) return;
      openKitchenBook(game, *scene);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
  if (scene->book()) closeKitchenBook(game, *scene);
  if (::testing::Test::HasFatalFailure()) return;
  waitForKitchenNext(game);
  takeRewards(game, 1);
}

inline const bool kitchenPlays = [] {
  Game::scenePlays()["scene31"] = [](Game& game) { playKitchen(game); };
  return true;
}();

}  // namespace app
