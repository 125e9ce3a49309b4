#pragma once

#include "app/Prelude.h"

namespace app {

// Opens and closes the drawing board's two screens, the tool bar ("GameTop") under the page ("GameScene").
class StateManager {
 public:
  static constexpr const char* GAME_TOP = "GameTop";
  static constexpr const char* GAME_SCENE = "GameScene";

  // On its first call binds both modules. True starts the tool bar and then the page (each ending the one
  // that runs); false ends the page and then the tool bar.
  static void setGameScene(bool enabled);
  // From setGameScene(true) to setGameScene(false).
  static bool isOpen() { return open_; }

 private:
  static inline PerRun<bool> registered_{false};
  static inline PerRun<bool> open_{false};
};

}  // namespace app
