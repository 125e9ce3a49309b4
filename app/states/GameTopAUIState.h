#pragma once

#include "app/Prelude.h"
#include "engine/classic/ui/Framework.h"

namespace app {

// The board's lower screen: its backdrop and the close button, which ends the board and hands back to the
// opener.
class GameTopAUIState : public classic::ui::State {
 public:
  // Board events that the tool bar sends on the framework's notifier.
  static constexpr const char* PAPER_CLEAR = "paperClear";
  // Carries a bool: whether the translation is now shown.
  static constexpr const char* TURN_TO_TRANSLATE = "turnToTranslate";
  static constexpr const char* TURN_TO_NEXT_TIP = "turnToNextTip";
  static constexpr const char* TAKE_PHOTO = "takePhoto";

  // Where the close button's centre lies.
  static constexpr Point closeAt{1024 - 60, 60};

 protected:
  void enter() override;
  void exit() override;

 private:
  void close();
};

}  // namespace app
