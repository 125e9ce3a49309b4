#pragma once

#include "app/views/components/LionMC.h"
#include "app/views/components/Prompt.h"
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

// The emperor's line or the lion's, once it has grown; or none.
inline Ref<Prompt> kitchenOpeningLine(const Scene31& scene) {
  Ref<Prompt> line = LionMC::instance().p().lock();
  for (const auto& child : scene.children()) {
    if (line) break;
    line = std::dynamic_pointer_cast<Prompt>(child);
  }
  return line && line->scaleX() == 1 && line->alpha() == 1 ? line : nullptr;
}

// Through the opening, each line tapped away once it has grown, as a player in a hurry does, until the
// kitchen answers taps: the bird, which comes 10 s after the scene, is still on its way then.
inline void tapThroughKitchenOpening(Game& game, const Scene31& scene) {
  for (int steps = 0; !scene.ready(); ++steps) {
    ASSERT_LT(steps, 200) << "the opening does not end";
    if (const auto line = kitchenOpeningLine(scene)) tapAt(game, centreOf(*line));
    game.advanceSeconds(0.2);
  }
  game.waitForLion();
}

// Taps the book on the shelf until it opens: a reward waiting for its tap, or a bubble over the shelf, takes
// the first taps.
inline void openKitchenBook(Game& game, const Scene31& scene) {
  for (int tries = 0; !scene.book(); ++tries) {
    ASSERT_LT(tries, 20) << "the book does not open";
    tapWaitingReward(game);
    tapAt(game, Scene31::bookArea.center());
    (void)game.advanceUntil([&] { return scene.book() != nullptr; }, 0.5);
  }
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

// The kitchen played as a player would, from wherever it stands: the opening tapped through, the bird caught
// unless it has been or has gone, the book opened and closed, and the drag-out waited for, with every reward
// taken.
inline void playKitchen(Game& game) {
  const auto scene = kitchenScene();
  ASSERT_TRUE(scene) << "not in the kitchen";
  if (!scene->dragOutStarted()) {
    tapThroughKitchenOpening(game, *scene);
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
