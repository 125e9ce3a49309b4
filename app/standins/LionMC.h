#pragma once

#include "app/controllers/MC.h"

namespace app {

// Stand-in: a lion that never appears.
struct LionMC {
  static LionMC& instance() {
    static PerRun<LionMC> lion;
    return *lion;
  }
  void hide() { visible = false; }
  void show() { visible = true; }
  void clear() {}
  void playHide() { MC::instance().main->removeMask(); }

  bool visible = true;
};

}  // namespace app
