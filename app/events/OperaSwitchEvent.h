#pragma once

#include <string>

#include "app/Prelude.h"

namespace app {

// One curtain command of the opera stage. A game builds it and hands it to its host by calling the game's
// `onOperaSwitch`; it is never dispatched, so nobody hears it as an event. The callbacks name their owners:
// those of a game that has gone do nothing.
struct OperaSwitchEvent {
  static constexpr const char* EVENT_ID = "OperaSwitchEvent";
  // Open, then `openCallback`.
  static constexpr const char* OPEN = "curtain-open";
  // Close, then `closeCallback`.
  static constexpr const char* CLOSE = "curtain-close";
  // Open, `openCallback`, `delay` seconds, close, `closeCallback`.
  static constexpr const char* OPEN_CLOSE = "curtain-open-close";
  // Close, the parade when asked, `closeCallback`, `delay` seconds, open, `openCallback`.
  static constexpr const char* CLOSE_OPEN = "curtain-close-open";
  static constexpr double DELAY = 1.5;

  explicit OperaSwitchEvent(std::string action, Action openCallback = {}, Action closeCallback = {},
                            double delay = DELAY)
      : action(std::move(action)),
        openCallback(std::move(openCallback)),
        closeCallback(std::move(closeCallback)),
        delay(delay) {}

  std::string action;
  Action openCallback, closeCallback;
  // Seconds between the two movements of a combined command.
  double delay;
};

// What a game calls with a command, set by its host. The flag asks for the parade of the level's cast
// between closing and opening. None until the host sets it.
using OnOperaSwitch = Callback<const OperaSwitchEvent&, bool>;

}  // namespace app
