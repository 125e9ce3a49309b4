/*
 * Shows each guide step as a placeholder button that runs the step's callback when pressed.
 */
#pragma once

#include "app/controllers/MC.h"
#include "app/standins/Placeholder.h"

namespace app {

// Stand-in: loads nothing, and every step is one button.
class DurvanGuide : public Container {
 public:
  static bool loaded() { return true; }
  static void init(Action callback = {}) { callback(); }
  static void disposeAll() {
    MC::instance().main->setTouchable(true);
    MC::needGuide = false;
  }

  DurvanGuide(int /*index*/, Action callback) {
    setName("guide");
    MC::instance().main->setTouchable(true);
    addPlaceholder(*this, "新手引导", {this, [=, this] {
                                         // Comes before the callback, because the callback may
                                         // build the next step or end the guide, and both turn
                                         // touches on again.
                                         MC::instance().main->setTouchable(false);
                                         callback();
                                         // Last, since removal disposes this step while its own
                                         // handler is running.
                                         removeFromParent(true);
                                       }});
  }
};

}  // namespace app
