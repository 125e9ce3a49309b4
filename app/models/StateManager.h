#pragma once

#include "app/Prelude.h"
#include "engine/classic/ui/Framework.h"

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

  // The states the two modules make from their next start on, in place of the board's own tool bar and page;
  // none gives the board's own back.
  static void setStates(classic::ui::Framework::StateFactory top = {},
                        classic::ui::Framework::StateFactory scene = {});

 private:
  static void bind();

  static inline PerRun<bool> registered_{false};
  static inline PerRun<bool> open_{false};
  static inline PerRun<classic::ui::Framework::StateFactory> top_, scene_;
};

}  // namespace app
