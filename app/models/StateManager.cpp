/*
 * Binds two module names to factories and starts or ends both together. The factories read `top_`
 * and `scene_` when they run, so `setStates` works before or after binding, but a screen already
 * made is not replaced.
 */
#include "app/models/StateManager.h"

#include "app/states/GameSceneAUIState.h"
#include "app/states/GameTopAUIState.h"

namespace app {

// Each name is bound once for the run; what it makes is looked up at every start.
void StateManager::bind() {
  if (registered_) return;
  auto& framework = classic::ui::Framework::current();
  framework.registerModule(GAME_SCENE, [] {
    const auto& scene = *scene_;
    return scene ? scene() : make<GameSceneAUIState>();
  });
  framework.registerModule(GAME_TOP, [] {
    const auto& top = *top_;
    return top ? top() : make<GameTopAUIState>();
  });
  registered_ = true;
}

void StateManager::setStates(classic::ui::Framework::StateFactory top, classic::ui::Framework::StateFactory scene) {
  top_ = std::move(top);
  scene_ = std::move(scene);
}

void StateManager::setGameScene(bool enabled) {
  auto& framework = classic::ui::Framework::current();
  bind();
  // Set before the framework calls, so code they run already sees the new answer from `isOpen`.
  open_ = enabled;
  if (enabled) {
    framework.startModule(GAME_TOP);
    framework.startModule(GAME_SCENE);
  } else {
    framework.endModule(GAME_SCENE);
    framework.endModule(GAME_TOP);
  }
}

}  // namespace app
