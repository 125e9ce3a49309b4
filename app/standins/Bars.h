#pragma once

#include "app/controllers/MC.h"
#include "app/standins/LionMC.h"

namespace app {

// Stand-in: keeps the bar's state and shows nothing.
struct TopBar {
  static inline PerRun<Weak<Sprite>> parent;

  static TopBar& instance() { return Singleton::getInstance<TopBar>(); }
  static void show() {
    instance().visible = true;
    enable(true);
  }
  static void hide() { instance().visible = false; }
  static void enable(bool value) { MC::instance().setContentEnable(value); }
  void hideBookAndAvatar() { buttonsShown = false; }
  void showBookAndAvatar() { buttonsShown = true; }

  bool visible = false;
  bool buttonsShown = false;
};

// Stand-in: keeps the bar's state and shows nothing.
struct TailBar {
  static inline PerRun<Weak<Sprite>> _parent;
  static inline PerRun<bool> shown;

  static void show() { shown = true; }
  static void hide() {
    shown = false;
    LionMC::instance().playHide();
  }
};

}  // namespace app
