#pragma once

#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/views/components/Craw.h"
#include "app/views/module4/Scene41.h"
#include "tests/app/Game.h"

namespace app {

inline Ref<Scene41> courtScene() {
  const auto& module = MC::instance().currentModule;
  return module ? std::dynamic_pointer_cast<Scene41>(module->crtScene) : nullptr;
}

// The scene's hint claw, once it is there.
inline Ref<Craw> courtClaw(const Scene41& scene) {
  for (const auto& child : scene.children()) {
    if (auto claw = std::dynamic_pointer_cast<Craw>(child)) return claw;
  }
  return nullptr;
}

// Through the lion's dialogue, each line tapped away once it has grown, until the court answers taps.
inline void tapThroughCourtDialogue(Game& game, const Scene41& scene) {
  for (int steps = 0; !scene.ready(); ++steps) {
    ASSERT_LT(steps, 200) << "the dialogue does not end";
    if (const auto bubble = LionMC::instance().p().lock(); bubble && bubble->scaleX() == 1) {
      const Point at = centreOf(*bubble);
      game.tap(at.x, at.y);
    }
    game.advanceSeconds(0.2);
  }
  game.waitForLion();
}

// The morning court as a player plays it: the dialogue tapped through, the bird caught, the claw tapped and
// every reward taken, until the official has arrived and the Next button shows.
inline void playScene41(Game& game) {
  const auto scene = courtScene();
  ASSERT_TRUE(scene) << "not at the morning court";
  tapThroughCourtDialogue(game, *scene);
  if (::testing::Test::HasFatalFailure()) return;
  if (!asBool(SOService::instance().getSO(SOKey::birdCatched(Scene41::BIRD)))) catchBird(game);
  if (::testing::Test::HasFatalFailure()) return;
  const auto claw = courtClaw(*scene);
  ASSERT_TRUE(claw) << "no claw";
  const Point at = centreOf(*claw);
  game.tap(at.x, at.y);
  for (int steps = 0; !game.find("module4/next"); ++steps) {
    ASSERT_LT(steps, 40) << "the official never arrives";
    takeRewards(game, 0.25);
  }
}

inline const bool courtPlays = [] {
  Game::scenePlays()["scene41"] = [](Game& game) { playScene41(game); };
  return true;
}();

}  // namespace app
