#include "app/models/StateManager.h"

#include "app/states/GameSceneAUIState.h"
#include "app/states/GameTopAUIState.h"
#include "engine/classic/ui/Framework.h"

namespace app {

void StateManager::setGameScene(bool enabled) {
  auto& framework = classic::ui::Framework::current();
  if (!registered_) {
    framework.registerModule(GAME_SCENE, [] { return make<GameSceneAUIState>(); });
    framework.registerModule(GAME_TOP, [] { return make<GameTopAUIState>(); });
    registered_ = true;
  }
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
