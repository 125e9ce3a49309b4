#pragma once

#include "app/controllers/MC.h"
#include "app/utils/Singleton.h"

namespace app {

// Stand-in: a lion that never appears.
struct LionMC {
  static LionMC& instance() { return Singleton::getInstance<LionMC>(); }
  void hide() { visible = false; }
  void show() { visible = true; }
  void clear() {}
  void playHide() { MC::instance().main->removeMask(); }

  bool visible = true;
};

}  // namespace app
